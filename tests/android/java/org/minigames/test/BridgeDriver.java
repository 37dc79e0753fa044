package org.minigames.test;

import com.sun.net.httpserver.HttpServer;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import org.minigames.host.HostActivity;
import org.minigames.host.NativeBridge;

/**
 * Loads the game library into this JVM as the Android host would, gives it a GL surface (an EGL
 * pbuffer standing in for GLSurfaceView's), launches it against an ad server on loopback, steps
 * frames, checks the start screen was drawn onto the surface, presses the start screen's gift button
 * through the touch natives, checks the exact call-outs the host class receives, and makes the
 * surface again as a paused and resumed activity does; also that surfaces of no size are ignored
 * until a real one comes and that a settings path outside the BMP is used as it stands. Exits 0 when
 * all holds.
 *
 * Arguments: the path of the library, the asset root, the path of the EGL helper library.
 */
public final class BridgeDriver {
    private static final int SCREEN_WIDTH = 720;
    private static final int SCREEN_HEIGHT = 1280;
    private static final float FRAME_SECONDS = 1.0f / 60.0f;
    private static final long REPLY_DEADLINE_MILLIS = 10_000;
    private static final int SETTLE_FRAMES = 30;
    private static final String REPLY = "{\"placement\":\"PLACEMENT\",\"type\":2,\"key\":\"KEY\"}";
    private static final String GIFT_IMAGE = "h4/gift.png";
    // The start button of game 8's start screen, in surface pixels from the top left (design point
    // (360, 710) on a 720 x 1280 surface).
    private static final int START_BUTTON_X = 360;
    private static final int START_BUTTON_Y = SCREEN_HEIGHT - 710;
    // Mean difference per channel, out of 255, between two frames of the same start screen.
    private static final double MAX_FRAME_DIFFERENCE = 4.0;

    private BridgeDriver() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            fail("usage: BridgeDriver LIBRARY ASSET_ROOT EGL_HELPER_LIBRARY");
        }
        List<String> queries = Collections.synchronizedList(new ArrayList<>());
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/ads/req.php", exchange -> {
            queries.add(exchange.getRequestURI().getRawQuery());
            byte[] body = REPLY.getBytes(StandardCharsets.UTF_8);
            exchange.getResponseHeaders().add("Content-Type", "application/json");
            exchange.sendResponseHeaders(200, body.length);
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(body);
            }
        });
        server.start();
        Path dataDir = Files.createTempDirectory("minigames-jvm");
        try {
            run(args[0], args[1], args[2], dataDir, "http://127.0.0.1:" + server.getAddress().getPort(), queries);
        } finally {
            server.stop(0);
            deleteTree(dataDir.toFile());
        }
        System.out.println("jvm bridge: frames drawn and call-outs as expected");
    }

    private static void run(String library, String assetRoot, String eglHelper, Path dataDir, String adServer,
            List<String> queries) throws InterruptedException {
        System.load(new File(library).getAbsolutePath());
        EglTestSurface.load(eglHelper);
        check(EglTestSurface.create(SCREEN_WIDTH, SCREEN_HEIGHT), "no EGL pbuffer to stand in for the GL surface");
        // A character outside the BMP: the path must reach the file system as it stands.
        Path settings = dataDir.resolve("settings \uD83D\uDE00");
        NativeBridge.nativeConfigure(settings.toString(), assetRoot, adServer);
        NativeBridge.nativeSurfaceCreated();

        // Surfaces of no size come before the real one on some devices: the game waits for a real one.
        int[][] noSurface = {{0, 0}, {0, SCREEN_HEIGHT}, {SCREEN_WIDTH, 0}, {-1, SCREEN_HEIGHT}, {SCREEN_WIDTH, -720}};
        for (int[] size : noSurface) {
            NativeBridge.nativeSurfaceChanged(size[0], size[1]);
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        check(!Files.exists(settings), "launched on a surface of no size (the balance was stored)");
        NativeBridge.nativeSurfaceChanged(SCREEN_WIDTH, SCREEN_HEIGHT);
        check(Files.isRegularFile(settings), "the balance is not stored at " + settings);

        // The reply travels through the library's HTTP worker: step frames until it has been handled.
        long deadline = System.currentTimeMillis() + REPLY_DEADLINE_MILLIS;
        while (HostActivity.callOuts().isEmpty()) {
            if (System.currentTimeMillis() > deadline) {
                fail("no call-out within " + REPLY_DEADLINE_MILLIS + " ms; queries seen: " + queries);
            }
            NativeBridge.nativeFrame(FRAME_SECONDS);
            Thread.sleep(1);
        }
        check(queries.equals(List.of("g=g8&os=0")), "ad request queries " + queries);
        expectCallOuts("after the reply", "0 {\"params\":[\"KEY\",2,\"PLACEMENT\"]}");

        for (int i = 0; i < SETTLE_FRAMES; i++) {
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        byte[] firstFrame = EglTestSurface.readPixels();
        checkStartScreen("the first frames", firstFrame);
        double[] gift = visibleButtonCentre(Json.parse(NativeBridge.nativeDumpTree()), GIFT_IMAGE);
        check(gift != null, "no visible gift button showing " + GIFT_IMAGE);
        float x = (float) gift[0];
        float y = (float) (SCREEN_HEIGHT - gift[1]);
        NativeBridge.nativeTouch(NativeBridge.TOUCH_BEGAN, 0, x, y);
        NativeBridge.nativeTouch(NativeBridge.TOUCH_ENDED, 0, x, y);
        NativeBridge.nativeFrame(FRAME_SECONDS);
        expectCallOuts("after the gift button", "0 {\"params\":[\"KEY\",2,\"PLACEMENT\"]}", "1 {\"params\":[2]}");

        // Paused, the activity loses its surface and the GL context with it; resumed, it makes both
        // again: the library uploads its images again and draws the same screen.
        NativeBridge.nativePause();
        NativeBridge.nativeFrame(FRAME_SECONDS);
        EglTestSurface.destroy();
        check(EglTestSurface.create(SCREEN_WIDTH, SCREEN_HEIGHT), "no second EGL pbuffer");
        NativeBridge.nativeSurfaceCreated();
        NativeBridge.nativeSurfaceChanged(SCREEN_WIDTH, SCREEN_HEIGHT);
        NativeBridge.nativeResume();
        NativeBridge.nativeFrame(FRAME_SECONDS);
        byte[] resumedFrame = EglTestSurface.readPixels();
        checkStartScreen("the frame after the surface was made again", resumedFrame);
        double difference = meanDifference(firstFrame, resumedFrame);
        check(difference < MAX_FRAME_DIFFERENCE, "the screen after the surface came back differs by " + difference);
        EglTestSurface.destroy();
    }

    /** The frame shows game 8's start screen: not one colour, and the start button green. */
    private static void checkStartScreen(String which, byte[] rgba) {
        check(rgba != null && rgba.length == SCREEN_WIDTH * SCREEN_HEIGHT * 4, which + ": no pixels read back");
        boolean uniform = true;
        for (int i = 4; i < rgba.length && uniform; i++) {
            uniform = rgba[i] == rgba[i % 4];
        }
        check(!uniform, which + ": nothing was drawn onto the surface");
        int at = (START_BUTTON_Y * SCREEN_WIDTH + START_BUTTON_X) * 4;
        int r = rgba[at] & 0xff;
        int g = rgba[at + 1] & 0xff;
        int b = rgba[at + 2] & 0xff;
        check(g > r + 60 && g > b + 60, which + ": the start button is " + r + "," + g + "," + b + ", not green");
    }

    private static double meanDifference(byte[] a, byte[] b) {
        long sum = 0;
        for (int i = 0; i < a.length; i++) {
            sum += Math.abs((a[i] & 0xff) - (b[i] & 0xff));
        }
        return (double) sum / a.length;
    }

    private static void expectCallOuts(String when, String... expected) {
        List<String> got = new ArrayList<>();
        for (HostActivity.CallOut callOut : HostActivity.callOuts()) {
            got.add(callOut.toString());
        }
        check(got.equals(List.of(expected)), "call-outs " + when + ": expected " + List.of(expected) + ", got " + got);
    }

    /** The world centre of the first menu item whose visible image is imagePath, with every ancestor visible. */
    @SuppressWarnings("unchecked")
    private static double[] visibleButtonCentre(Object dump, String imagePath) {
        Map<String, Object> root = (Map<String, Object>) dump;
        return findButton((Map<String, Object>) root.get("scene"), imagePath);
    }

    @SuppressWarnings("unchecked")
    private static double[] findButton(Map<String, Object> node, String imagePath) {
        if (node == null || !Boolean.TRUE.equals(node.get("visible"))) {
            return null;
        }
        List<Object> children = (List<Object>) node.get("children");
        if (String.valueOf(node.get("type")).startsWith("MenuItem")) {
            for (Object child : children) {
                Map<String, Object> image = (Map<String, Object>) child;
                if (Boolean.TRUE.equals(image.get("visible")) && imagePath.equals(image.get("image"))) {
                    List<Object> box = (List<Object>) node.get("worldBox");
                    double left = (Double) box.get(0);
                    double bottom = (Double) box.get(1);
                    return new double[] {left + (Double) box.get(2) / 2, bottom + (Double) box.get(3) / 2};
                }
            }
        }
        for (Object child : children) {
            double[] found = findButton((Map<String, Object>) child, imagePath);
            if (found != null) {
                return found;
            }
        }
        return null;
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            fail(what);
        }
    }

    private static void fail(String why) {
        System.err.println("jvm bridge: " + why);
        System.exit(1);
    }

    private static void deleteTree(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        Files.deleteIfExists(file.toPath());
    }
}
