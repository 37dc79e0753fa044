package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;

/** Stands in for Android's AssetManager: the assets are the files below a folder. */
public final class AssetManager {
    private final File root;

    /** Test only: the assets are the files below root. */
    public AssetManager(File root) {
        this.root = root;
    }

    public AssetFileDescriptor openFd(String fileName) throws IOException {
        File file = new File(root, fileName);
        if (!file.isFile()) {
            throw new FileNotFoundException(fileName);
        }
        return new AssetFileDescriptor(fileName, new FileInputStream(file), file.length());
    }
}
