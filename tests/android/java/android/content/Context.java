package android.content;

import android.content.pm.ApplicationInfo;
import android.content.res.AssetManager;
import java.io.File;

/**
 * Stands in for Android's Context: what the host's classes ask of it (the assets, the application's
 * context, the files folder and the APK). The harness gives an activity its files folder and APK.
 */
public abstract class Context {
    private File filesDir;
    private ApplicationInfo applicationInfo = new ApplicationInfo();

    public abstract AssetManager getAssets();

    /** The context of the whole application; here the context itself. */
    public Context getApplicationContext() {
        return this;
    }

    public File getFilesDir() {
        return filesDir;
    }

    public ApplicationInfo getApplicationInfo() {
        return applicationInfo;
    }

    protected void harnessSetEnvironment(File files, ApplicationInfo info) {
        filesDir = files;
        applicationInfo = info;
    }
}
