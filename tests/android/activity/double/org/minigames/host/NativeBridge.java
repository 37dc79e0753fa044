package org.minigames.host;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game library in the activity's tests: the same public methods as the real
 * NativeBridge (the tests compare the two), each recording its call and the thread it came on, and
 * answering as the harness says.
 */
public final class NativeBridge {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    /** loadLibrary fails as a missing library does. */
    public static volatile boolean harnessLibraryMissing;
    /** What nativeBack answers: the game took the key. */
    public static volatile boolean harnessBackTaken;
    /** Runs inside each nativeFrame, as the library's frame would (a call-out, say). */
    public static volatile Runnable harnessDuringFrame;

    private static final List<String> calls = new ArrayList<>();

    private NativeBridge() {}

    public static void loadLibrary() {
        if (harnessLibraryMissing) {
            throw new UnsatisfiedLinkError("dlopen failed: library \"libminigames.so\" not found");
        }
        record("loadLibrary");
    }

    public static void nativeConfigure(String settingsPath, String assetRoot, String adServer) {
        record("nativeConfigure " + settingsPath + " " + assetRoot + " " + adServer);
    }

    public static void nativeSurfaceCreated() {
        record("nativeSurfaceCreated");
    }

    public static void nativeSurfaceChanged(int width, int height) {
        record("nativeSurfaceChanged " + width + " " + height);
    }

    public static void nativeFrame(float dt) {
        record("nativeFrame " + dt);
        Runnable during = harnessDuringFrame;
        if (during != null) {
            during.run();
        }
    }

    public static void nativeTouch(int phase, int id, float x, float y) {
        record("nativeTouch " + phase + " " + id + " " + x + " " + y);
    }

    public static void nativePause() {
        record("nativePause");
    }

    public static void nativeResume() {
        record("nativeResume");
    }

    public static boolean nativeBack() {
        record("nativeBack");
        return harnessBackTaken;
    }

    public static void nativeRelaunch() {
        record("nativeRelaunch");
    }

    public static String nativeDumpTree() {
        record("nativeDumpTree");
        return "{}";
    }

    /** Every call since the last take, as "name arguments @thread". */
    public static synchronized List<String> harnessTakeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    private static synchronized void record(String call) {
        calls.add(call + " @" + Thread.currentThread().getName());
    }
}
