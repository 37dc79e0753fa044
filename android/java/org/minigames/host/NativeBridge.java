package org.minigames.host;

/**
 * The natives of the game library. The host activity loads the library (loadLibrary), calls
 * nativeConfigure once per process, then drives the game from its GL surface: nativeSurfaceCreated
 * when a surface with a new GL context exists, nativeSurfaceChanged when it has a size (the first
 * call launches the game), nativeFrame on every frame (which draws onto the current GL context),
 * nativeTouch for each finger, nativePause and nativeResume when the activity leaves and returns to
 * the screen, nativeBack for the back key, and nativeRelaunch when a new activity starts after the
 * last one finished. All of them run on one thread, the one whose GL context is current.
 * The library calls back the host class's static {@code callOut(int id, String json)}.
 */
public final class NativeBridge {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private NativeBridge() {}

    /** Loads the game library; throws UnsatisfiedLinkError when it is missing or cannot be linked. */
    public static void loadLibrary() {
        System.loadLibrary("minigames");
    }

    /**
     * Where the library keeps its files, before the first surface. settingsPath is the file of the
     * stored settings; assetRoot the APK (whose assets/ folder the library reads in place) or a folder
     * of assets; adServer, when not null, replaces the build's ad-configuration server (scheme, host
     * and port).
     */
    public static native void nativeConfigure(String settingsPath, String assetRoot, String adServer);

    /**
     * A new GL surface and context are current (the first one, or one made again after the old was
     * lost): the library draws on it from now on and uploads its images again.
     */
    public static native void nativeSurfaceCreated();

    /** The surface's size in pixels; the first call launches the game. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** One frame of dt seconds, drawn onto the current GL context when there is a surface. */
    public static native void nativeFrame(float dt);

    /** A touch phase of finger id at (x, y) in surface pixels, origin top left. */
    public static native void nativeTouch(int phase, int id, float x, float y);

    public static native void nativePause();

    public static native void nativeResume();

    /**
     * The back key: true when the game took it (it closed an open dialog or paused a game being
     * played), false when the host should leave (a start, pause or end screen).
     */
    public static native boolean nativeBack();

    /** A new activity after the last one finished: the game starts afresh, as at a first launch. */
    public static native void nativeRelaunch();

    /** The scene tree as JSON, for diagnostics. */
    public static native String nativeDumpTree();
}
