package org.minigames.host;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLConnection;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.RejectedExecutionException;

/**
 * The game library's HTTP GETs, in {@link HttpURLConnection} on one worker thread (a daemon, so a
 * transfer in flight never holds the process). The library calls {@link #get} on its main thread and
 * hears the outcome through {@link #nativeComplete} on the worker thread. The rules are the library's:
 * http and https only; a connect timeout; a stall timeout (no byte for that long); a total deadline
 * over the whole transfer, redirects included; a body cap, past which the transfer fails; and
 * redirects followed only up to the number given (none: a 3xx is the answer). The same class runs on
 * Android and on a desktop JVM.
 */
public final class HostHttp {
    private static final int BUFFER_BYTES = 8 * 1024;

    private static final ExecutorService worker = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "minigames-http");
        thread.setDaemon(true);
        return thread;
    });

    private HostHttp() {}

    /**
     * Starts transfer id: a GET of url within the limits given (milliseconds, bytes). True when the
     * worker took it; its outcome comes through nativeComplete, once.
     */
    public static boolean get(long id, String url, int connectMillis, int totalMillis, int stallMillis,
            int maxBodyBytes, int maxRedirects) {
        try {
            worker.execute(() -> run(id, url, connectMillis, totalMillis, stallMillis, maxBodyBytes, maxRedirects));
            return true;
        } catch (RejectedExecutionException e) {
            return false;
        }
    }

    /**
     * The outcome of transfer id: the HTTP status (0 when no response came), the body (null when the
     * transfer failed) and why it failed (null when a whole response came).
     */
    private static native void nativeComplete(long id, int status, byte[] body, String error);

    /** What one transfer came to. */
    static final class Outcome {
        int status;
        byte[] body;
        String error;

        static Outcome failed(int status, String error) {
            Outcome outcome = new Outcome();
            outcome.status = status;
            outcome.error = error;
            return outcome;
        }
    }

    private static void run(long id, String url, int connectMillis, int totalMillis, int stallMillis,
            int maxBodyBytes, int maxRedirects) {
        Outcome outcome;
        try {
            outcome = transfer(url, connectMillis, totalMillis, stallMillis, maxBodyBytes, maxRedirects);
        } catch (IOException | RuntimeException e) {
            outcome = Outcome.failed(0, describe(e));
        }
        nativeComplete(id, outcome.status, outcome.body, outcome.error);
    }

    /** One GET under the rules of {@link #get}; throws when it fails without a response. */
    static Outcome transfer(String address, int connectMillis, int totalMillis, int stallMillis,
            int maxBodyBytes, int maxRedirects) throws IOException {
        long deadline = System.nanoTime() + totalMillis * 1_000_000L;
        URL url = webUrl(address, null);
        for (int redirects = 0; ; redirects++) {
            HttpURLConnection connection = open(url);
            try {
                connection.setInstanceFollowRedirects(false);
                connection.setUseCaches(false);
                connection.setConnectTimeout(within(connectMillis, deadline));
                connection.setReadTimeout(within(stallMillis, deadline));
                int status = connection.getResponseCode();
                String location = connection.getHeaderField("Location");
                if (status >= 300 && status < 400 && location != null && redirects < maxRedirects) {
                    url = webUrl(location, url);
                    continue;
                }
                long announced = connection.getContentLengthLong();
                if (announced > maxBodyBytes) {
                    return Outcome.failed(status, tooLarge(maxBodyBytes));
                }
                InputStream body = status >= 400 ? connection.getErrorStream() : connection.getInputStream();
                Outcome outcome = new Outcome();
                outcome.status = status;
                outcome.body = body == null ? new byte[0] : read(body, connection, stallMillis, deadline, maxBodyBytes);
                if (outcome.body == null) {
                    return Outcome.failed(status, tooLarge(maxBodyBytes));
                }
                return outcome;
            } finally {
                connection.disconnect();
            }
        }
    }

    /** The body, or null when it is longer than maxBodyBytes. */
    private static byte[] read(InputStream in, URLConnection connection, int stallMillis, long deadline,
            int maxBodyBytes) throws IOException {
        try (InputStream body = in) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] buffer = new byte[BUFFER_BYTES];
            while (true) {
                connection.setReadTimeout(within(stallMillis, deadline));
                int n = body.read(buffer);
                if (n < 0) {
                    return out.toByteArray();
                }
                if (out.size() + n > maxBodyBytes) {
                    return null;
                }
                out.write(buffer, 0, n);
            }
        }
    }

    private static HttpURLConnection open(URL url) throws IOException {
        URLConnection connection = url.openConnection();
        if (!(connection instanceof HttpURLConnection)) {
            throw new IOException("not an HTTP connection: " + url.getProtocol());
        }
        return (HttpURLConnection) connection;
    }

    /** address (relative to base when not null) as an http or https URL; anything else is refused. */
    private static URL webUrl(String address, URL base) throws MalformedURLException {
        URL url = base == null ? new URL(address) : new URL(base, address);
        String protocol = url.getProtocol();
        if (!protocol.equals("http") && !protocol.equals("https")) {
            throw new MalformedURLException("protocol " + protocol + " is not allowed");
        }
        return url;
    }

    /** limitMillis, cut to what is left before the deadline; a deadline passed fails the transfer. */
    private static int within(int limitMillis, long deadline) throws IOException {
        long left = (deadline - System.nanoTime()) / 1_000_000L;
        if (left <= 0) {
            throw new java.net.SocketTimeoutException("the transfer took longer than its deadline");
        }
        return (int) Math.max(1, Math.min(limitMillis, left));
    }

    private static String tooLarge(int maxBodyBytes) {
        return "body larger than " + maxBodyBytes + " bytes";
    }

    private static String describe(Exception e) {
        String message = e.getMessage();
        return e.getClass().getSimpleName() + (message == null ? "" : ": " + message);
    }
}
