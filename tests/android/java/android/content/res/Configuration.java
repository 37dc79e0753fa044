package android.content.res;

public final class Configuration {
    public static final int ORIENTATION_PORTRAIT = 1;
    public static final int ORIENTATION_LANDSCAPE = 2;
    public static final int KEYBOARDHIDDEN_NO = 1;
    public static final int KEYBOARDHIDDEN_YES = 2;

    public int orientation = ORIENTATION_PORTRAIT;
    public int keyboardHidden = KEYBOARDHIDDEN_YES;

    public Configuration() {}

    public Configuration(Configuration other) {
        orientation = other.orientation;
        keyboardHidden = other.keyboardHidden;
    }
}
