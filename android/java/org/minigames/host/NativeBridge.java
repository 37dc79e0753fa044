package org.minigames.host;

/**
 * The natives of the game library. The host activity loads the library, calls nativeConfigure once,
 * then drives the game from its GL surface: nativeSurfaceCreated when a surface (with a new GL
 * context) exists, nativeSurfaceChanged when it has a size (the first call launches the game),
 * nativeFrame on every frame (which draws onto the current GL context), nativeTouch for each
 * finger, nativePause and nativeResume when the activity leaves and returns to the screen. All of
 * them run on one thread, the one whose GL context is current.
 * The library calls back the host class's static {@code callOut(int id, String json)}.
 */
public final class NativeBridge {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private NativeBridge() {}

    /**
     * Where the library keeps its files, before the first surface. settingsPath is the file of the
     * stored settings, assetRoot the folder of the unpacked assets; adServer, when not null, replaces
     * the build's ad-configuration server (scheme, host and port).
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

    /** The scene tree as JSON, for diagnostics. */
    public static native String nativeDumpTree();
}
