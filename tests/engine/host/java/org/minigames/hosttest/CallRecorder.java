package org.minigames.hosttest;

/** Stands in for the host activity: records what native code passed to its static methods. */
public final class CallRecorder {
    public static int calls;
    public static int lastId;
    /** The code points of the last text, in hex, separated by spaces. */
    public static String lastCodePoints = "";

    private CallRecorder() {}

    public static void callOut(int id, String text) {
        StringBuilder points = new StringBuilder();
        text.codePoints().forEach(point -> {
            if (points.length() > 0) {
                points.append(' ');
            }
            points.append(Integer.toHexString(point));
        });
        calls++;
        lastId = id;
        lastCodePoints = points.toString();
    }

    public static void explode(int id, String text) {
        throw new IllegalStateException("boom " + id);
    }
}
