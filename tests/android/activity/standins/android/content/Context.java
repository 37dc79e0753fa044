package android.content;

import android.content.pm.ApplicationInfo;
import java.io.File;

/** The application environment the harness gives an activity: its files folder and its APK. */
public abstract class Context {
    private File filesDir;
    private ApplicationInfo applicationInfo = new ApplicationInfo();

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
