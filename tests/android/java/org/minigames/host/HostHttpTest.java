package org.minigames.host;

import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The rules of the host's HTTP worker on their own, without the game library, against a loopback
 * server: redirects followed only up to the number given and only to http or https, the stall and
 * total timeouts, the body cap at its exact edge. Exits 0 when all holds.
 */
public final class HostHttpTest {
    private static final int CAP = 1000; // bytes
    private static final int LONG = 10_000; // milliseconds, for the limits a case does not test

    private static final List<String> failures = new ArrayList<>();

    private HostHttpTest() {}

    public static void main(String[] args) throws Exception {
        HttpServer server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/", exchange -> {
            String path = exchange.getRequestURI().getPath();
            if (path.startsWith("/hop/")) {
                // /hop/N redirects to /hop/N-1 (a relative Location), /hop/0 answers.
                int left = Integer.parseInt(path.substring(5));
                if (left > 0) {
                    exchange.getResponseHeaders().add("Location", String.valueOf(left - 1));
                    exchange.sendResponseHeaders(302, -1);
                    exchange.close();
                    return;
                }
                reply(exchange, 200, "arrived".getBytes(StandardCharsets.UTF_8));
            } else if (path.equals("/to-file")) {
                exchange.getResponseHeaders().add("Location", "file:///etc/passwd");
                exchange.sendResponseHeaders(301, -1);
                exchange.close();
            } else if (path.startsWith("/bytes/")) {
                reply(exchange, 200, new byte[Integer.parseInt(path.substring(7))]);
            } else if (path.equals("/stall")) {
                pause(2_000);
                reply(exchange, 200, new byte[1]);
            } else if (path.equals("/trickle")) {
                exchange.sendResponseHeaders(200, 0);
                try (OutputStream out = exchange.getResponseBody()) {
                    for (int i = 0; i < 40; i++) {
                        out.write(1);
                        out.flush();
                        pause(50);
                    }
                } catch (IOException e) {
                    // The client gave up, as it should.
                }
            }
        });
        server.setExecutor(java.util.concurrent.Executors.newCachedThreadPool(task -> {
            Thread thread = new Thread(task);
            thread.setDaemon(true);
            return thread;
        }));
        server.start();
        String base = "http://127.0.0.1:" + server.getAddress().getPort();

        expect("three redirects followed", base + "/hop/3", LONG, LONG, 3, 200, "arrived", null);
        expect("the fourth not followed", base + "/hop/4", LONG, LONG, 3, 302, "", null);
        expect("none followed", base + "/hop/1", LONG, LONG, 0, 302, "", null);
        expect("no redirect to a file", base + "/to-file", LONG, LONG, 3, 0, null, "MalformedURLException");
        expect("no other protocol", "ftp://127.0.0.1/x", LONG, LONG, 3, 0, null, "MalformedURLException");
        expect("a body at the cap", base + "/bytes/" + CAP, LONG, LONG, 0, 200, null, null);
        expect("a byte over the cap", base + "/bytes/" + (CAP + 1), LONG, LONG, 0, 200, null,
                "body larger than " + CAP + " bytes");
        expect("a stall", base + "/stall", LONG, 300, 0, 0, null, "SocketTimeoutException");
        expect("past the total deadline", base + "/trickle", 500, LONG, 0, 0, null, "SocketTimeoutException");
        server.stop(0);
        if (!failures.isEmpty()) {
            failures.forEach(System.err::println);
            System.exit(1);
        }
        System.out.println("host http: every rule holds");
    }

    /** body null: any body; error null: no error (then the body and status are checked). */
    private static void expect(String name, String url, int totalMillis, int stallMillis, int maxRedirects,
            int status, String body, String error) {
        String got;
        try {
            HostHttp.Outcome outcome = HostHttp.transfer(url, LONG, totalMillis, stallMillis, CAP, maxRedirects);
            got = "status " + outcome.status + " error " + outcome.error
                    + (outcome.body == null ? "" : " body " + new String(outcome.body, StandardCharsets.UTF_8));
            boolean ok = error == null ? outcome.error == null && outcome.status == status
                            && (body == null || new String(outcome.body, StandardCharsets.UTF_8).equals(body))
                    : outcome.error != null && outcome.error.contains(error) && outcome.status == status;
            if (ok) {
                return;
            }
        } catch (IOException e) {
            got = "threw " + e;
            if (error != null && status == 0 && e.toString().contains(error)) {
                return;
            }
        }
        failures.add(name + ": got " + got);
    }

    private static void reply(com.sun.net.httpserver.HttpExchange exchange, int status, byte[] body) throws IOException {
        exchange.sendResponseHeaders(status, body.length);
        try (OutputStream out = exchange.getResponseBody()) {
            out.write(body);
        }
    }

    private static void pause(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
