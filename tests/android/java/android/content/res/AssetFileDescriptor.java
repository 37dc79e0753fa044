package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.util.IdentityHashMap;
import java.util.Map;

/** Stands in for Android's AssetFileDescriptor: an open asset file, which also knows its asset path. */
public final class AssetFileDescriptor implements Closeable {
    private static final Map<FileDescriptor, String> openAssets = new IdentityHashMap<>();

    private final String assetPath;
    private final FileInputStream stream;
    private final long length;

    AssetFileDescriptor(String assetPath, FileInputStream stream, long length) {
        this.assetPath = assetPath;
        this.stream = stream;
        this.length = length;
        synchronized (openAssets) {
            openAssets.put(getFileDescriptor(), assetPath);
        }
    }

    /** Test only: the asset path of a file descriptor handed out by getFileDescriptor. */
    public static String assetPathOf(FileDescriptor fd) {
        synchronized (openAssets) {
            return openAssets.getOrDefault(fd, "?");
        }
    }

    /** Test only: the asset path it was opened from. */
    public String getAssetPath() {
        return assetPath;
    }

    public FileDescriptor getFileDescriptor() {
        try {
            return stream.getFD();
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    public long getStartOffset() {
        return 0;
    }

    public long getLength() {
        return length;
    }

    @Override
    public void close() throws IOException {
        stream.close();
    }
}
