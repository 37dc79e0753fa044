package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.util.IdentityHashMap;
import java.util.Map;
import java.util.zip.CRC32;

/**
 * Stands in for Android's AssetFileDescriptor: an open file and the byte range of the asset in it,
 * which also knows its asset path.
 */
public final class AssetFileDescriptor implements Closeable {
    private static final Map<FileDescriptor, AssetFileDescriptor> openAssets = new IdentityHashMap<>();

    private final String assetPath;
    private final FileInputStream stream;
    private final long startOffset;
    private final long length;

    AssetFileDescriptor(String assetPath, FileInputStream stream, long startOffset, long length) {
        this.assetPath = assetPath;
        this.stream = stream;
        this.startOffset = startOffset;
        this.length = length;
        synchronized (openAssets) {
            openAssets.put(getFileDescriptor(), this);
        }
    }

    /** Test only: the asset path of a file descriptor handed out by getFileDescriptor. */
    public static String assetPathOf(FileDescriptor fd) {
        synchronized (openAssets) {
            AssetFileDescriptor asset = openAssets.get(fd);
            return asset != null ? asset.assetPath : "?";
        }
    }

    /**
     * Test only: the CRC-32 of the bytes of fd (one handed out by getFileDescriptor, still open) from
     * offset, length of them, as 8 hex digits: what a player reading that range would hear.
     */
    public static String contentOf(FileDescriptor fd, long offset, long length) throws IOException {
        FileChannel channel;
        synchronized (openAssets) {
            AssetFileDescriptor asset = openAssets.get(fd);
            if (asset == null) {
                throw new IOException("not a file descriptor of an asset");
            }
            channel = asset.stream.getChannel();
        }
        if (offset < 0 || length < 0 || offset + length > channel.size()) {
            throw new IOException("bytes " + offset + " to " + (offset + length) + " lie outside the file");
        }
        CRC32 crc = new CRC32();
        ByteBuffer buffer = ByteBuffer.allocate(64 * 1024);
        for (long at = offset; at < offset + length;) {
            buffer.clear();
            buffer.limit((int) Math.min(buffer.capacity(), offset + length - at));
            int read = channel.read(buffer, at);
            if (read <= 0) {
                throw new IOException("short read at " + at);
            }
            buffer.flip();
            crc.update(buffer);
            at += read;
        }
        return String.format("%08x", crc.getValue());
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
        return startOffset;
    }

    public long getLength() {
        return length;
    }

    @Override
    public void close() throws IOException {
        synchronized (openAssets) {
            openAssets.remove(getFileDescriptor());
        }
        stream.close();
    }
}
