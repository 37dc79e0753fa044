package android.util;

import java.util.ArrayList;
import java.util.List;

/** Keeps every line for the harness to read, as "I/tag: message" (with the throwable's text after). */
public final class Log {
    private static final List<String> lines = new ArrayList<>();

    private Log() {}

    public static int i(String tag, String message) {
        return add("I", tag, message, null);
    }

    public static int w(String tag, String message) {
        return add("W", tag, message, null);
    }

    public static int e(String tag, String message, Throwable error) {
        return add("E", tag, message, error);
    }

    public static int e(String tag, String message) {
        return add("E", tag, message, null);
    }

    private static synchronized int add(String level, String tag, String message, Throwable error) {
        lines.add(level + "/" + tag + ": " + message + (error == null ? "" : " | " + error));
        return 0;
    }

    public static synchronized List<String> harnessLines() {
        return new ArrayList<>(lines);
    }

    public static synchronized void harnessClear() {
        lines.clear();
    }
}
