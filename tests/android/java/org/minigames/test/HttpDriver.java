package org.minigames.test;

import static org.minigames.test.TestSupport.FRAME_SECONDS;
import static org.minigames.test.TestSupport.check;
import static org.minigames.test.TestSupport.fail;

import com.sun.net.httpserver.HttpServer;
import java.io.File;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import org.minigames.host.HostActivity;
import org.minigames.host.HostAudio;
import org.minigames.host.NativeBridge;

/**
 * The phone library's ad request through the host's Java HTTP worker when the server fails it, one
 * case a run (the request goes once, at launch): the failure reaches the game as a failure, so no
 * call-out 0 is made, and its warning reaches the Android log from the main thread with the reason.
 * The case "exit" ends the process with the request in flight instead, and then lets the server
 * answer while the process exits: nothing may crash. Exits 0 when all holds.
 *
 * Arguments: the library, the stand-in liblog, the asset root, the case (refused, not-found,
 * large-announced, large-chunked, no-answer, redirect, exit).
 */
public final class HttpDriver {
    private static final String PATH = "/ads/req.php";
    private static final String REPLY = "{\"placement\":\"PLACEMENT\",\"type\":2,\"key\":\"KEY\"}";
    private static final int BODY_CAP = 64 * 1024; // the ad request's, in bytes
    // Longer than the library's timeouts (a stall fails after 5 s), so a failure has time to come.
    private static final long FAILURE_DEADLINE_MILLIS = 30_000;

    private HttpDriver() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            fail("usage: HttpDriver LIBRARY STAND_IN_LIBLOG ASSET_ROOT CASE");
        }
        List<String> paths = Collections.synchronizedList(new ArrayList<>());
        CountDownLatch requested = new CountDownLatch(1);
        CountDownLatch release = new CountDownLatch(1);
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            paths.add(exchange.getRequestURI().getPath());
            requested.countDown();
            byte[] reply = REPLY.getBytes(StandardCharsets.UTF_8);
            switch (args[3]) {
                case "not-found":
                    exchange.sendResponseHeaders(404, reply.length);
                    break;
                case "large-announced":
                    reply = new byte[BODY_CAP + 1];
                    exchange.sendResponseHeaders(200, reply.length);
                    break;
                case "large-chunked":
                    reply = new byte[BODY_CAP + 1];
                    exchange.sendResponseHeaders(200, 0);
                    break;
                case "redirect":
                    if (exchange.getRequestURI().getPath().equals(PATH)) {
                        exchange.getResponseHeaders().add("Location", "/ads/moved.php");
                        exchange.sendResponseHeaders(302, -1);
                        exchange.close();
                        return;
                    }
                    exchange.sendResponseHeaders(200, reply.length);
                    break;
                case "exit":
                    awaitQuietly(release);
                    exchange.sendResponseHeaders(200, reply.length);
                    break;
                default:
                    exchange.sendResponseHeaders(500, -1);
                    exchange.close();
                    return;
            }
            try (OutputStream out = exchange.getResponseBody()) {
                out.write(reply);
            }
        });
        server.setExecutor(java.util.concurrent.Executors.newCachedThreadPool(task -> {
            Thread thread = new Thread(task);
            thread.setDaemon(true);
            return thread;
        }));
        server.start();
        String adServer = "http://127.0.0.1:" + server.getAddress().getPort();
        String expected;
        switch (args[3]) {
            case "refused":
                adServer = "http://127.0.0.1:" + closedPort();
                expected = "failed: ConnectException";
                break;
            case "not-found":
                expected = "failed: HTTP status 404";
                break;
            case "large-announced":
            case "large-chunked":
                expected = "failed: body larger than " + BODY_CAP + " bytes";
                break;
            case "no-answer":
                adServer = "http://127.0.0.1:" + silentServer(requested);
                expected = "failed: SocketTimeoutException";
                break;
            case "redirect":
                expected = "failed: HTTP status 302";
                break;
            case "exit":
                expected = null;
                break;
            default:
                fail("unknown case " + args[3]);
                return;
        }

        Path dataDir = Files.createTempDirectory("minigames-http");
        dataDir.toFile().deleteOnExit();
        AndroidLog.load(args[1]);
        AndroidLog.markMainThread();
        HostAudio.setContext(new AssetContext(args[2]));
        System.load(new File(args[0]).getAbsolutePath());
        NativeBridge.nativeConfigure(dataDir.resolve("settings").toString(), args[2], adServer);
        NativeBridge.nativeSurfaceChanged(720, 1280);
        String url = adServer + PATH + "?g=g8&os=0";

        if (expected == null) {
            // The process ends with the request in flight; the server answers while it goes down.
            check(requested.await(FAILURE_DEADLINE_MILLIS, TimeUnit.MILLISECONDS), "the request never came");
            Runtime.getRuntime().addShutdownHook(new Thread(release::countDown));
            NativeBridge.nativeFrame(FRAME_SECONDS);
            System.out.println("http " + args[3] + ": the process ends with the request in flight");
            System.exit(0);
        }

        String line = "GET " + url + " " + expected;
        long deadline = System.currentTimeMillis() + FAILURE_DEADLINE_MILLIS;
        AndroidLog.Record failure;
        while ((failure = AndroidLog.find(line)) == null) {
            if (System.currentTimeMillis() > deadline) {
                fail("no line \"" + line + "\" within " + FAILURE_DEADLINE_MILLIS + " ms: " + AndroidLog.all());
            }
            NativeBridge.nativeFrame(FRAME_SECONDS);
            Thread.sleep(1);
        }
        check(failure.priority == AndroidLog.WARN && failure.tag.equals("minigames"), "the failure's line " + failure);
        check(failure.onMainThread, "the failure was handled off the main thread: " + failure);
        for (int i = 0; i < 10; i++) {
            NativeBridge.nativeFrame(FRAME_SECONDS);
        }
        check(HostActivity.callOuts().isEmpty(), "a failed request made call-outs " + HostActivity.callOuts());
        if (args[3].equals("redirect")) {
            check(paths.equals(List.of(PATH)), "the redirect was followed: " + paths);
        }
        server.stop(0);
        TestSupport.deleteTree(dataDir.toFile());
        System.out.println("http " + args[3] + ": failed as a failure");
    }

    /** A loopback port nothing listens on. */
    private static int closedPort() throws Exception {
        try (ServerSocket socket = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            return socket.getLocalPort();
        }
    }

    /** A loopback server that takes the request and never answers; its port. */
    private static int silentServer(CountDownLatch requested) throws Exception {
        ServerSocket socket = new ServerSocket(0, 1, InetAddress.getLoopbackAddress());
        Thread thread = new Thread(() -> {
            List<Socket> held = new ArrayList<>();
            try {
                while (true) {
                    Socket client = socket.accept();
                    held.add(client);
                    InputStream in = client.getInputStream();
                    in.read(new byte[4096]);
                    requested.countDown();
                }
            } catch (Exception e) {
                // The process is ending.
            }
        });
        thread.setDaemon(true);
        thread.start();
        return socket.getLocalPort();
    }

    private static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
