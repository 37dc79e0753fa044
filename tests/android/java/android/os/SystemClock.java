package android.os;

/** The clock of the stand-in world: it moves only when the harness says so. */
public final class SystemClock {
    private static long nanos = 1_000_000_000L;

    private SystemClock() {}

    public static synchronized long elapsedRealtimeNanos() {
        return nanos;
    }

    public static synchronized void harnessAdvance(double seconds) {
        nanos += Math.round(seconds * 1e9);
    }
}
