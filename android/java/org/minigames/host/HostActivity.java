package org.minigames.host;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.util.Log;
import android.view.MotionEvent;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The host activity: loads the game library, unpacks the assets where the library reads files,
 * shows a GLSurfaceView whose renderer drives the natives of {@link NativeBridge} on its GL thread,
 * forwards touches there, and receives the library's call-outs through the static {@link #callOut}.
 *
 * Not compiled on the build machine (there is no Android SDK there); see docs/ANDROID.md.
 */
public class HostActivity extends Activity {
    /** Hears the library's call-outs (0: the advertising configuration, 1: show an advertisement). */
    public interface CallOutListener {
        void onCallOut(int id, String json);
    }

    private static final String TAG = "minigames";
    private static volatile CallOutListener callOutListener;

    static {
        System.loadLibrary("minigames");
    }

    private GLSurfaceView view;

    /** Set by the app's advertising code; called on the GL thread. */
    public static void setCallOutListener(CallOutListener listener) {
        callOutListener = listener;
    }

    /** Called by the library, with the JNI signature (ILjava/lang/String;)V. */
    public static void callOut(int id, String json) {
        CallOutListener listener = callOutListener;
        if (listener != null) {
            listener.onCallOut(id, json);
        } else {
            Log.i(TAG, "call-out " + id + " " + json);
        }
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // Before the library launches on the GL thread: its audio player reads the assets through it.
        HostAudio.setContext(getApplicationContext());
        File assetRoot = new File(getFilesDir(), "assets");
        try {
            unpackAssets(assetRoot);
        } catch (IOException | PackageManager.NameNotFoundException e) {
            Log.e(TAG, "cannot unpack the assets", e);
        }
        final String settingsPath = new File(getFilesDir(), "settings").getAbsolutePath();
        final String assetPath = assetRoot.getAbsolutePath();

        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        view.setRenderer(new GLSurfaceView.Renderer() {
            private long lastFrameNanos;
            private boolean configured;

            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                // Once per process: a later surface (after a pause) keeps the running game.
                if (!configured) {
                    NativeBridge.nativeConfigure(settingsPath, assetPath, null);
                    configured = true;
                }
                NativeBridge.nativeSurfaceCreated();
                lastFrameNanos = System.nanoTime();
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                NativeBridge.nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                long now = System.nanoTime();
                NativeBridge.nativeFrame((now - lastFrameNanos) / 1e9f);
                lastFrameNanos = now;
            }
        });
        setContentView(view);
    }

    @Override
    protected void onPause() {
        view.queueEvent(NativeBridge::nativePause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(NativeBridge::nativeResume);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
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
                return super.onTouchEvent(event);
        }
        // A move reports every finger; the others only the finger that went down or up.
        boolean every = phase == NativeBridge.TOUCH_MOVED || phase == NativeBridge.TOUCH_CANCELLED;
        int first = every ? 0 : event.getActionIndex();
        int last = every ? event.getPointerCount() - 1 : first;
        for (int i = first; i <= last; i++) {
            final int id = event.getPointerId(i);
            final float x = event.getX(i);
            final float y = event.getY(i);
            view.queueEvent(() -> NativeBridge.nativeTouch(phase, id, x, y));
        }
        return true;
    }

    /** Copies the APK's assets into root once per installed version of the app. */
    private void unpackAssets(File root) throws IOException, PackageManager.NameNotFoundException {
        String version = Long.toString(getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime);
        File marker = new File(root, ".unpacked");
        if (marker.isFile() && version.equals(new String(Files.readAllBytes(marker.toPath()), StandardCharsets.UTF_8))) {
            return;
        }
        copyAssets(getAssets(), "", root);
        Files.write(marker.toPath(), version.getBytes(StandardCharsets.UTF_8));
    }

    /** Copies the APK's assets below path into target. */
    private static void copyAssets(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
                throw new IOException("cannot make " + parent);
            }
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) {
                    out.write(buffer, 0, n);
                }
            }
            return;
        }
        for (String child : children) {
            copyAssets(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
        }
    }
}
