package android.content.pm;

public class ApplicationInfo {
    /** The APK's path. */
    public String sourceDir;
}
