package org.minigames.test;

import android.app.Activity;
import android.content.res.Configuration;
import android.opengl.GLSurfaceView;
import android.os.Looper;
import android.os.SystemClock;
import android.view.MotionEvent;
import android.view.View;
import java.io.File;

/**
 * Plays the phone around the activity: the framework that creates it from the manifest and calls
 * its lifecycle, a portrait screen with a status bar above the activity's window, the GL surface of
 * the window, a device that can be rotated or get a keyboard, and the main thread's loop, which the
 * test's own thread is.
 */
final class Phone {
    static final int SCREEN_WIDTH = 1080; // pixels, in portrait
    static final int SCREEN_HEIGHT = 2400;
    static final int STATUS_BAR = 63; // pixels above the activity's window

    private final Manifest manifest;
    private final File filesDir;
    private final String apkPath;
    private boolean deviceLandscape;
    private Activity activity;

    Phone(Manifest manifest, File filesDir, String apkPath) {
        this.manifest = manifest;
        this.filesDir = filesDir;
        this.apkPath = apkPath;
    }

    /** Starts the manifest's activity: created, resumed and shown. */
    Activity start() throws ReflectiveOperationException {
        activity = (Activity) Class.forName(manifest.activityClass).getDeclaredConstructor().newInstance();
        activity.harnessCreate(filesDir, apkPath);
        activity.harnessResume();
        showSurface();
        return activity;
    }

    Activity activity() {
        return activity;
    }

    GLSurfaceView surfaceView() {
        View content = activity.harnessContent();
        return content instanceof GLSurfaceView ? (GLSurfaceView) content : null;
    }

    /** The window's size for the device's orientation and the activity's (portrait when locked). */
    int windowWidth() {
        return landscapeWindow() ? SCREEN_HEIGHT : SCREEN_WIDTH;
    }

    int windowHeight() {
        return (landscapeWindow() ? SCREEN_WIDTH : SCREEN_HEIGHT) - STATUS_BAR;
    }

    /** One frame seconds after the last: the clock moves, then the GL thread takes a turn. */
    boolean frame(double seconds) {
        SystemClock.harnessAdvance(seconds);
        GLSurfaceView view = surfaceView();
        return view != null && view.harnessDrawFrame();
    }

    /** The main thread's turn: what was posted to it runs. */
    int ui() {
        return Looper.getMainLooper().harnessRunPending();
    }

    /** A touch at window pixels, for each pointer: the action of pointer index on all of them. */
    boolean touch(int action, int index, int[] ids, float[] windowXs, float[] windowYs) {
        MotionEvent event = MotionEvent.harnessObtain(action, index, ids, windowXs, windowYs);
        return activity.harnessTouch(event, STATUS_BAR);
    }

    void pause() {
        activity.harnessPause();
    }

    void resume() {
        activity.harnessResume();
        showSurface();
    }

    void back() {
        activity.harnessBack();
        frame(0); // the GL thread's turn, where the game is asked
        ui(); // and the main thread's, where the host acts on its answer
    }

    /** The framework's part once the activity finished: it is paused and destroyed. */
    void endIfFinishing() {
        if (activity.isFinishing()) {
            activity.harnessPause();
            activity.harnessDestroy(false);
            stopGlThread();
            activity = null;
        }
    }

    /** The device turns; returns whether the activity was recreated. */
    boolean rotate() throws ReflectiveOperationException {
        deviceLandscape = !deviceLandscape;
        if (manifest.portrait) {
            return false; // a portrait activity sees no change
        }
        Configuration configuration = new Configuration();
        configuration.orientation =
                deviceLandscape ? Configuration.ORIENTATION_LANDSCAPE : Configuration.ORIENTATION_PORTRAIT;
        return change(configuration, "orientation", "screenSize");
    }

    /** A hardware keyboard is attached; returns whether the activity was recreated. */
    boolean attachKeyboard() throws ReflectiveOperationException {
        Configuration configuration = new Configuration();
        configuration.keyboardHidden = Configuration.KEYBOARDHIDDEN_NO;
        return change(configuration, "keyboard", "keyboardHidden");
    }

    /** The activity ends for a recreation (a change it does not handle), and a new one starts. */
    void recreate() throws ReflectiveOperationException {
        activity.harnessPause();
        activity.harnessDestroy(true);
        stopGlThread();
        start();
    }

    private boolean change(Configuration configuration, String... changes)
            throws ReflectiveOperationException {
        if (!manifest.handles(changes)) {
            recreate();
            return true;
        }
        activity.harnessConfigurationChanged(configuration);
        showSurface();
        return false;
    }

    private boolean landscapeWindow() {
        return deviceLandscape && !manifest.portrait;
    }

    private void showSurface() {
        GLSurfaceView view = surfaceView();
        if (view != null) {
            view.harnessSurface(windowWidth(), windowHeight());
        }
    }

    private void stopGlThread() {
        GLSurfaceView view = surfaceView();
        if (view != null) {
            view.harnessStop();
        }
    }
}
