package android.app;

import android.content.Context;
import android.content.pm.ApplicationInfo;
import android.content.res.AssetManager;
import android.content.res.Configuration;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.view.MotionEvent;
import android.view.View;
import java.io.File;

/**
 * An activity as the framework drives it. The harness plays the framework: it creates the activity
 * in an environment, calls its lifecycle in order (checking that each override calls through to
 * super, as the framework does), shows its content below a status bar and routes touches, back
 * presses and configuration changes to it.
 */
public class Activity extends Context {
    private View content;
    private AssetManager assets;
    private boolean finishing;
    private boolean changingConfigurations;
    private boolean superCalled;

    /** The assets of the APK the harness named. */
    @Override
    public AssetManager getAssets() {
        if (assets == null) {
            assets = new AssetManager(new File(getApplicationInfo().sourceDir));
        }
        return assets;
    }

    protected void onCreate(Bundle savedInstanceState) {
        superCalled = true;
    }

    protected void onResume() {
        superCalled = true;
    }

    protected void onPause() {
        superCalled = true;
    }

    protected void onDestroy() {
        superCalled = true;
    }

    public void onConfigurationChanged(Configuration newConfig) {
        superCalled = true;
    }

    /** Before Android 12 the default finishes the activity; from 12 on a root activity's task moves back. */
    public void onBackPressed() {
        finish();
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    public void setContentView(View view) {
        content = view;
    }

    public void finish() {
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    public boolean isChangingConfigurations() {
        return changingConfigurations;
    }

    public final void runOnUiThread(Runnable action) {
        if (Looper.myLooper() == Looper.getMainLooper()) {
            action.run();
        } else {
            new Handler(Looper.getMainLooper()).post(action);
        }
    }

    public void harnessCreate(File filesDir, String apkPath) {
        ApplicationInfo info = new ApplicationInfo();
        info.sourceDir = apkPath;
        harnessSetEnvironment(filesDir, info);
        superCalled = false;
        onCreate(null);
        requireSuper("onCreate");
    }

    public void harnessResume() {
        superCalled = false;
        onResume();
        requireSuper("onResume");
    }

    public void harnessPause() {
        superCalled = false;
        onPause();
        requireSuper("onPause");
    }

    /** The end of the activity: finished (by itself or the user), or for a recreation. */
    public void harnessDestroy(boolean forRecreation) {
        changingConfigurations = forRecreation;
        superCalled = false;
        onDestroy();
        requireSuper("onDestroy");
    }

    public void harnessConfigurationChanged(Configuration configuration) {
        superCalled = false;
        onConfigurationChanged(configuration);
        requireSuper("onConfigurationChanged");
    }

    public void harnessBack() {
        onBackPressed();
    }

    public View harnessContent() {
        return content;
    }

    /**
     * A touch at window coordinates: the content view, whose top left is at (0, top) in the window,
     * gets it first in its own coordinates; what it does not take goes to the activity, unchanged.
     */
    public boolean harnessTouch(MotionEvent windowEvent, int top) {
        if (content != null && content.harnessDispatchTouch(windowEvent.harnessInView(0, top))) {
            return true;
        }
        return onTouchEvent(windowEvent);
    }

    private void requireSuper(String method) {
        if (!superCalled) {
            throw new IllegalStateException(
                    getClass().getName() + "." + method + " did not call through to super");
        }
    }
}
