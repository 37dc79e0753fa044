package org.minigames.host;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.util.Log;
import android.view.MotionEvent;
import android.widget.TextView;
import java.io.File;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The host activity. It loads the game library, shows a GLSurfaceView whose renderer drives the
 * natives of {@link NativeBridge} on its GL thread (every native runs there, one after another),
 * forwards the view's touches there in surface pixels, and hands the library's call-outs, which come
 * through the static {@link #callOut} on the GL thread, to a {@link CallOutListener} on the UI
 * thread.
 *
 * The library reads its assets from the APK itself (its path is the asset root), so nothing is
 * unpacked. The manifest keeps the activity in portrait and lets it handle rotation, keyboard and
 * screen-size changes, so a running game is never recreated. The EGL context is kept over a pause
 * where the device allows; where it does not, the next surface comes with a new context and the
 * library uploads its images again.
 *
 * Back belongs to the game first: it closes an open dialog or pauses a game being played. On a start,
 * pause or end screen it finishes the activity, and a later start of the activity in the same
 * process launches the game afresh.
 */
public class HostActivity extends Activity {
    /** Hears the library's call-outs (0: the advertising configuration, 1: show an advertisement). */
    public interface CallOutListener {
        /** Called on the UI thread, in the order the library sent them. */
        void onCallOut(int id, String json);
    }

    static final String TAG = "minigames";
    /** What the player reads when the game library cannot be loaded on this device. */
    static final String NO_LIBRARY_MESSAGE =
            "This game cannot start on this device: a part of it is missing. Reinstalling it may help.";

    /** The listener until the app's advertising code sets its own: it logs each call-out. */
    public static final CallOutListener LOGGING_LISTENER =
            (id, json) -> Log.i(TAG, "call-out " + id + " " + json);

    private static final Handler uiThread = new Handler(Looper.getMainLooper());
    private static volatile CallOutListener callOutListener = LOGGING_LISTENER;
    // Whether the library was configured in this process; the natives keep their state until it ends.
    // GL thread only.
    private static boolean configured;
    // The last activity finished (back, or finish()): the next one starts the game afresh. UI thread.
    private static boolean finishedBefore;

    private GLSurfaceView view; // null when the library did not load
    private GameRenderer renderer;

    /** Sets who hears the call-outs from now on; null restores the logging default. Any thread. */
    public static void setCallOutListener(CallOutListener listener) {
        callOutListener = listener != null ? listener : LOGGING_LISTENER;
    }

    /**
     * Called by the library, with the JNI signature (ILjava/lang/String;)V, on the GL thread. The
     * call-out reaches the listener later, on the UI thread, which advertising code needs.
     */
    public static void callOut(int id, String json) {
        uiThread.post(() -> callOutListener.onCallOut(id, json));
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // Before the library launches on the GL thread: its audio player reads the assets through it.
        HostAudio.setContext(getApplicationContext());
        try {
            NativeBridge.loadLibrary();
        } catch (UnsatisfiedLinkError | SecurityException e) {
            Log.e(TAG, "the game library cannot be loaded", e);
            TextView message = new TextView(this);
            message.setText(NO_LIBRARY_MESSAGE);
            setContentView(message);
            return;
        }
        renderer = new GameRenderer(new File(getFilesDir(), "settings").getAbsolutePath(),
                getApplicationInfo().sourceDir);

        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        view.setPreserveEGLContextOnPause(true);
        view.setRenderer(renderer);
        view.setOnTouchListener((touched, event) -> forwardTouch(event));
        setContentView(view);
        if (finishedBefore) {
            finishedBefore = false;
            queueNative(NativeBridge::nativeRelaunch);
        }
    }

    @Override
    protected void onPause() {
        if (view != null) {
            queueNative(NativeBridge::nativePause);
            view.onPause();
        }
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view != null) {
            view.onResume();
            queueNative(() -> {
                // The first frame after a pause measures from now, not from before the pause.
                renderer.restartClock();
                NativeBridge.nativeResume();
            });
        }
    }

    @Override
    protected void onDestroy() {
        // A recreation keeps the running game; an activity that finished leaves it for a fresh launch.
        if (isFinishing() && !isChangingConfigurations()) {
            finishedBefore = true;
        }
        super.onDestroy();
    }

    @Override
    public void onBackPressed() {
        if (view == null) {
            finish();
            return;
        }
        view.queueEvent(() -> {
            // Before the first surface there is no game to take it.
            if (!configured || !NativeBridge.nativeBack()) {
                runOnUiThread(() -> {
                    if (!isFinishing()) {
                        finish();
                    }
                });
            }
        });
    }

    /** Queues every finger the event reports, in the view's own pixels: the GL surface's. */
    private boolean forwardTouch(MotionEvent event) {
        final int phase;
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                phase = NativeBridge.TOUCH_BEGAN;
                break;
            case MotionEvent.ACTION_MOVE:
                phase = NativeBridge.TOUCH_MOVED;
                break;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                phase = NativeBridge.TOUCH_ENDED;
                break;
            case MotionEvent.ACTION_CANCEL:
                phase = NativeBridge.TOUCH_CANCELLED;
                break;
            default:
                return false;
        }
        // A move or a cancel reports every finger; the others only the finger that went down or up.
        boolean every = phase == NativeBridge.TOUCH_MOVED || phase == NativeBridge.TOUCH_CANCELLED;
        int first = every ? 0 : event.getActionIndex();
        int last = every ? event.getPointerCount() - 1 : first;
        for (int i = first; i <= last; i++) {
            int id = event.getPointerId(i);
            float x = event.getX(i);
            float y = event.getY(i);
            queueNative(() -> NativeBridge.nativeTouch(phase, id, x, y));
        }
        return true;
    }

    /**
     * Runs call on the GL thread, where every native runs, once the library is configured there:
     * what comes before the first surface (a resume, an early touch) has no game to reach yet.
     */
    private void queueNative(Runnable call) {
        view.queueEvent(() -> {
            if (configured) {
                call.run();
            }
        });
    }

    /** Runs on the GL thread: the library's start, its surfaces and its frames. */
    private static final class GameRenderer implements GLSurfaceView.Renderer {
        private final String settingsPath;
        private final String apkPath;
        private long lastFrameNanos = -1; // none yet: the next frame is the first

        GameRenderer(String settingsPath, String apkPath) {
            this.settingsPath = settingsPath;
            this.apkPath = apkPath;
        }

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            if (!configured) {
                NativeBridge.nativeConfigure(settingsPath, apkPath, null);
                configured = true;
            }
            NativeBridge.nativeSurfaceCreated();
            restartClock();
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            NativeBridge.nativeSurfaceChanged(width, height);
        }

        /**
         * One frame of the time measured since the last one, whatever the display's rate (60, 90 or
         * 120 Hz); the library counts a frame over 0.1 s (a hitch) as one frame interval.
         */
        @Override
        public void onDrawFrame(GL10 unused) {
            long now = SystemClock.elapsedRealtimeNanos();
            float dt = lastFrameNanos < 0 ? 0.0f : (now - lastFrameNanos) / 1e9f;
            lastFrameNanos = now;
            NativeBridge.nativeFrame(dt);
        }

        void restartClock() {
            lastFrameNanos = -1;
        }
    }
}
