package org.minigames.test;

/**
 * An EGL pbuffer standing in for the phone's GL surface: create() makes it current on the calling
 * thread, so the game library draws onto it; readPixels() gives its RGBA bytes, rows from the top.
 */
final class EglTestSurface {
    private EglTestSurface() {}

    /** Loads the helper library from its path. */
    static void load(String library) {
        System.load(new java.io.File(library).getAbsolutePath());
    }

    static native boolean create(int width, int height);

    static native void destroy();

    static native byte[] readPixels();
}
