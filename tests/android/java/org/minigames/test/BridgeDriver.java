package org.minigames.test;

import static org.minigames.test.TestSupport.FRAME_SECONDS;
import static org.minigames.test.TestSupport.check;
import static org.minigames.test.TestSupport.fail;

import android.media.MediaPlayer;
import android.media.SoundPool;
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
import java.util.zip.CRC32;
import org.minigames.host.HostActivity;
import org.minigames.host.HostAudio;
import org.minigames.host.NativeBridge;

/**
 * Loads the game library into this JVM as the Android host would, gives it a GL surface (an EGL
 * pbuffer standing in for GLSurfaceView's), launches it against an ad server on loopback, steps
 * frames, checks the start screen was drawn onto the surface, presses the start screen's gift button
 * through the touch natives, checks the exact call-outs the host class receives, and makes the
 * surface again as a paused and resumed activity does; also that surfaces of no size are ignored
 * until a real one comes, that a settings path outside the BMP is used as it stands, and that a
 * surface of a shape beyond any phone's letterboxes. The game's sound reaches the stand-ins of
 * SoundPool and MediaPlayer through the host's audio player: every effect loaded at launch, the music
 * started looping, paused in the background and resumed in the foreground, and the leap's effect
 * played once the game runs; each handed the bytes of its asset.
 * The back key: left to the host on the start and pause screens, taken by a round being played,
 * which pauses. A relaunch (a new activity after the last one finished): the next surface starts the
 * game afresh, with its start screen, its music and its ad request again. Given the stand-in liblog,
 * also that the load line and the debug lines of the request and its reply reach the Android log,
 * the reply's from the main thread (run with MINIGAMES_LOG=1). Exits 0 when all holds.
 *
 * Arguments: the path of the library, the asset root the library and the audio player read (the
 * APK, or a folder), the folder of the same assets to compare with, the path of the EGL helper
 * library, and optionally the path of the stand-in liblog the library is to log to.
 */
public final class BridgeDriver {
    private static final int SCREEN_WIDTH = 720;
    private static final int SCREEN_HEIGHT = 1280;
    private static final int SLIVER_WIDTH = 60; // pixels: narrower than the view's range lets it lay out
    private static final long REPLY_DEADLINE_MILLIS = 10_000;
    private static final int SETTLE_FRAMES = 30;
    private static final String REPLY = "{\"placement\":\"PLACEMENT\",\"type\":2,\"key\":\"KEY\"}";
    private static final String GIFT_IMAGE = "h4/gift.png";
    // The start button of game 8's start screen, in surface pixels from the top left (design point
    // (360, 710) on a 720 x 1280 surface).
    private static final int START_BUTTON_X = 360;
    private static final int START_BUTTON_Y = SCREEN_HEIGHT - 710;
    // A tap high on the screen: the figure leaps to the other wall.
    private static final int LEAP_X = 360;
    private static final int LEAP_Y = 400;
    private static final String MUSIC = "h4/bg_country.mp3";
    private static final String LEAP_SOUND = "h4/stick_grow_loop.wav";
    private static final String PAUSE_SCREEN = "PauseUtil";
    // Mean difference per channel, out of 255, between two frames of the same start screen.
    private static final double MAX_FRAME_DIFFERENCE = 4.0;

    private BridgeDriver() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 4 && args.length != 5) {
            fail("usage: BridgeDriver LIBRARY ASSET_ROOT ASSET_FOLDER EGL_HELPER_LIBRARY [STAND_IN_LIBLOG]");
        }
        String logLibrary = args.length == 5 ? args[4] : null;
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
            run(args[0], args[1], new File(args[2]), args[3], logLibrary, dataDir,
                    "http://127.0.0.1:" + server.getAddress().getPort(), queries);
        } finally {
            server.stop(0);
            TestSupport.deleteTree(dataDir.toFile());
        }
        System.out.println("jvm bridge: frames drawn and call-outs as expected");
    }

    private static void run(String library, String assetRoot, File assetFolder, String eglHelper, String logLibrary,
            Path dataDir, String adServer, List<String> queries) throws Exception {
        if (logLibrary != null) {
            AndroidLog.load(logLibrary);
            AndroidLog.markMainThread();
        }
        HostAudio.setContext(new AssetContext(assetRoot));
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

        awaitCallOuts(1, queries);
        check(queries.equals(List.of("g=g8&os=0")), "ad request queries " + queries);
        expectCallOuts("after the reply", "0 {\"params\":[\"KEY\",2,\"PLACEMENT\"]}");
        if (logLibrary != null) {
            checkLog(adServer);
        }
        checkSoundAtLaunch(assetFolder);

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
        int musicEvents = MediaPlayer.events().size();
        NativeBridge.nativePause();
        NativeBridge.nativeFrame(FRAME_SECONDS);
        check(MediaPlayer.events().subList(musicEvents, MediaPlayer.events().size()).equals(List.of("pause")),
                "the music in the background: " + MediaPlayer.events());
        EglTestSurface.destroy();
        check(EglTestSurface.create(SCREEN_WIDTH, SCREEN_HEIGHT), "no second EGL pbuffer");
        NativeBridge.nativeSurfaceCreated();
        NativeBridge.nativeSurfaceChanged(SCREEN_WIDTH, SCREEN_HEIGHT);
        NativeBridge.nativeResume();
        NativeBridge.nativeFrame(FRAME_SECONDS);
        check(MediaPlayer.events().subList(musicEvents, MediaPlayer.events().size()).equals(List.of("pause", "start")),
                "the music back in the foreground: " + MediaPlayer.events());
        check(HostAudio.isMusicPlaying(), "the music does not play again in the foreground");
        byte[] resumedFrame = EglTestSurface.readPixels();
        checkStartScreen("the frame after the surface was made again", resumedFrame);
        double difference = meanDifference(firstFrame, resumedFrame);
        check(difference < MAX_FRAME_DIFFERENCE, "the screen after the surface came back differs by " + difference);
        check(!NativeBridge.nativeBack(), "back on the start screen was not left to the host");
        checkLeapSound();
        checkBack();
        checkSoundBytes(assetFolder);
        checkRelaunch(queries, firstFrame);
        EglTestSurface.destroy();

        // A surface far narrower than any phone: the view keeps to its narrowest width and
        // letterboxes, the picture in the middle between black bars above and below.
        check(EglTestSurface.create(SLIVER_WIDTH, SCREEN_HEIGHT), "no EGL pbuffer of " + SLIVER_WIDTH + " pixels");
        NativeBridge.nativeSurfaceCreated();
        NativeBridge.nativeSurfaceChanged(SLIVER_WIDTH, SCREEN_HEIGHT);
        for (int i = 0; i < SETTLE_FRAMES; i++) {
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        byte[] sliver = EglTestSurface.readPixels();
        check(sliver != null && sliver.length == SLIVER_WIDTH * SCREEN_HEIGHT * 4, "the sliver: no pixels read back");
        // 1280 points high on 60 of 540: 142 rows in the middle.
        check(rowsAreBlack(sliver, 0, 560) && rowsAreBlack(sliver, 720, SCREEN_HEIGHT), "the sliver has no black bars");
        check(!rowsAreBlack(sliver, 580, 700), "nothing was drawn in the middle of the sliver");
        EglTestSurface.destroy();
    }

    /** Whether every pixel of rows first to end (exclusive) of a SLIVER_WIDTH-wide frame is black. */
    private static boolean rowsAreBlack(byte[] rgba, int first, int end) {
        for (int i = first * SLIVER_WIDTH * 4; i < end * SLIVER_WIDTH * 4; i += 4) {
            if ((rgba[i] & 0xff) > 8 || (rgba[i + 1] & 0xff) > 8 || (rgba[i + 2] & 0xff) > 8) {
                return false;
            }
        }
        return true;
    }

    /** Steps frames until count call-outs in all have come: the reply travels through the HTTP worker. */
    private static void awaitCallOuts(int count, List<String> queries) throws InterruptedException {
        long deadline = System.currentTimeMillis() + REPLY_DEADLINE_MILLIS;
        while (HostActivity.callOuts().size() < count) {
            if (System.currentTimeMillis() > deadline) {
                fail("no call-out " + count + " within " + REPLY_DEADLINE_MILLIS + " ms; queries seen: " + queries);
            }
            NativeBridge.nativeFrame(FRAME_SECONDS);
            Thread.sleep(1);
        }
    }

    /** In a round being played back pauses it; on the pause screen it is left to the host. */
    private static void checkBack() {
        check(countVisible(NativeBridge.nativeDumpTree(), PAUSE_SCREEN) == 0, "a pause screen before back");
        check(NativeBridge.nativeBack(), "back in a round being played was left to the host");
        NativeBridge.nativeFrame(FRAME_SECONDS);
        check(countVisible(NativeBridge.nativeDumpTree(), PAUSE_SCREEN) == 1, "back did not show the pause screen");
        check(!NativeBridge.nativeBack(), "back on the pause screen was not left to the host");
        NativeBridge.nativeFrame(FRAME_SECONDS);
        check(countVisible(NativeBridge.nativeDumpTree(), PAUSE_SCREEN) == 1, "back left the pause screen");
    }

    /**
     * The activity finished and a new one starts: the game of the old one goes and its music stops;
     * the new activity's surface (with a new GL context) launches the game afresh, as at the first
     * launch: the start screen drawn again, the music started from the beginning, and a new ad
     * request whose reply reaches the host again.
     */
    private static void checkRelaunch(List<String> queries, byte[] firstFrame) throws InterruptedException {
        NativeBridge.nativePause();
        EglTestSurface.destroy();
        int musicEvents = MediaPlayer.events().size();
        int callOuts = HostActivity.callOuts().size();
        NativeBridge.nativeRelaunch();
        check(MediaPlayer.events().subList(musicEvents, MediaPlayer.events().size()).equals(List.of("stop", "release")),
                "the old game's music at the relaunch: " + MediaPlayer.events());
        check(!NativeBridge.nativeBack(), "back before the new surface was taken");
        NativeBridge.nativeResume();
        NativeBridge.nativeFrame(FRAME_SECONDS);
        Map<?, ?> between = (Map<?, ?>) Json.parse(NativeBridge.nativeDumpTree());
        check(between.get("scene") == null, "a scene runs before the new surface, at frame " + between.get("frame"));

        check(EglTestSurface.create(SCREEN_WIDTH, SCREEN_HEIGHT), "no EGL pbuffer for the new activity");
        NativeBridge.nativeSurfaceCreated();
        NativeBridge.nativeSurfaceChanged(SCREEN_WIDTH, SCREEN_HEIGHT);
        check(MediaPlayer.events().subList(musicEvents, MediaPlayer.events().size()).equals(
                List.of("stop", "release", "open " + MUSIC, "looping true", "prepare", "start")),
                "the music of the fresh launch: " + MediaPlayer.events());
        awaitCallOuts(callOuts + 1, queries);
        check(queries.equals(List.of("g=g8&os=0", "g=g8&os=0")), "ad request queries after the relaunch " + queries);
        String reply = HostActivity.callOuts().get(callOuts).toString();
        check(reply.equals("0 {\"params\":[\"KEY\",2,\"PLACEMENT\"]}"), "the call-out after the relaunch: " + reply);
        for (int i = 0; i < SETTLE_FRAMES; i++) {
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        String tree = NativeBridge.nativeDumpTree();
        check(countVisible(tree, PAUSE_SCREEN) == 0, "the old round's pause screen after the relaunch");
        byte[] frame = EglTestSurface.readPixels();
        checkStartScreen("the first frames after the relaunch", frame);
        double difference = meanDifference(firstFrame, frame);
        check(difference < MAX_FRAME_DIFFERENCE, "the relaunched start screen differs by " + difference);
        check(!NativeBridge.nativeBack(), "back on the relaunched start screen was not left to the host");
    }

    /** Each effect loaded and the music were handed exactly the bytes of their asset. */
    private static void checkSoundBytes(File assetFolder) throws IOException {
        Map<String, String> handed = new java.util.HashMap<>(SoundPool.contents());
        handed.putAll(MediaPlayer.contents());
        check(handed.containsKey(MUSIC) && handed.containsKey(LEAP_SOUND), "no bytes recorded: " + handed.keySet());
        for (Map.Entry<String, String> sound : handed.entrySet()) {
            String expected = crcOf(new File(assetFolder, sound.getKey()));
            check(sound.getValue().equals(expected),
                    sound.getKey() + " was handed bytes " + sound.getValue() + ", the asset's are " + expected);
        }
    }

    private static String crcOf(File file) throws IOException {
        CRC32 crc = new CRC32();
        crc.update(Files.readAllBytes(file.toPath()));
        return String.format("%08x", crc.getValue());
    }

    /** Every effect is loading, none of them music, and the game's music plays, looping. */
    private static void checkSoundAtLaunch(File assetFolder) {
        List<String> loads = SoundPool.loads();
        check(loads.contains(LEAP_SOUND), "the leap's effect is not loaded at launch: " + loads);
        check(!loads.contains(MUSIC), "the music is loaded as an effect: " + loads);
        check(loads.size() == new java.util.HashSet<>(loads).size(), "an effect loaded twice: " + loads);
        for (String path : loads) {
            check(new File(assetFolder, path).isFile(), "loaded an effect that is no asset: " + path);
        }
        check(MediaPlayer.events().equals(List.of("open " + MUSIC, "looping true", "prepare", "start")),
                "the music at launch: " + MediaPlayer.events());
        check(SoundPool.plays().isEmpty(), "effects played before any was asked for: " + SoundPool.plays());
    }

    /** Once the effects have loaded, starting the game and tapping plays the leap's effect as recorded. */
    private static void checkLeapSound() {
        SoundPool.completeLoads(0);
        NativeBridge.nativeTouch(NativeBridge.TOUCH_BEGAN, 0, START_BUTTON_X, START_BUTTON_Y);
        NativeBridge.nativeTouch(NativeBridge.TOUCH_ENDED, 0, START_BUTTON_X, START_BUTTON_Y);
        for (int i = 0; i < SETTLE_FRAMES; i++) {
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        check(SoundPool.plays().isEmpty(), "effects played before the tap: " + SoundPool.plays());
        NativeBridge.nativeTouch(NativeBridge.TOUCH_BEGAN, 0, LEAP_X, LEAP_Y);
        NativeBridge.nativeFrame(FRAME_SECONDS);
        List<SoundPool.Play> plays = SoundPool.plays();
        check(plays.size() == 1, "the tap played " + plays);
        SoundPool.Play leap = plays.get(0);
        check(leap.path.equals(LEAP_SOUND) && leap.left == 1.0f && leap.right == 1.0f && leap.loop == 0
                && leap.rate == 1.0f, "the leap's effect played as " + leap);
    }

    /** The load line, and the request's and the reply's debug lines, the reply's from the main thread. */
    private static void checkLog(String adServer) {
        AndroidLog.Record load = AndroidLog.find("JNI_OnLoad");
        check(load != null && load.priority == AndroidLog.DEBUG && load.tag.equals("main"),
                "the load line: " + load + " in " + AndroidLog.all());
        AndroidLog.Record url = AndroidLog.find("-111: url " + adServer + "/ads/req.php?g=g8&os=0");
        check(url != null && url.priority == AndroidLog.DEBUG && url.tag.equals("minigames") && url.onMainThread,
                "the request's line: " + url + " in " + AndroidLog.all());
        AndroidLog.Record reply = AndroidLog.find("-72: " + REPLY);
        check(reply != null && reply.priority == AndroidLog.DEBUG && reply.tag.equals("minigames")
                && reply.onMainThread, "the reply's line: " + reply + " in " + AndroidLog.all());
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

    /** How many visible nodes of type the tree dump shows, each with every ancestor visible. */
    private static int countVisible(String dump, String type) {
        return countVisible((Map<?, ?>) ((Map<?, ?>) Json.parse(dump)).get("scene"), type);
    }

    private static int countVisible(Map<?, ?> node, String type) {
        if (node == null || !Boolean.TRUE.equals(node.get("visible"))) {
            return 0;
        }
        int count = type.equals(node.get("type")) ? 1 : 0;
        for (Object child : (List<?>) node.get("children")) {
            count += countVisible((Map<?, ?>) child, type);
        }
        return count;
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
}
