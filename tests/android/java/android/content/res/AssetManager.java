package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Map;

/**
 * Stands in for Android's AssetManager: the assets are the files below a folder, or the entries
 * below assets/ of an APK. As on Android, openFd hands out an APK's asset as the APK's file with the
 * byte range of the entry, and refuses an entry that is compressed.
 */
public final class AssetManager {
    private static final int END_SIGNATURE = 0x06054b50;
    private static final int CENTRAL_SIGNATURE = 0x02014b50;
    private static final int LOCAL_SIGNATURE = 0x04034b50;
    private static final int END_SIZE = 22;
    private static final int LOCAL_HEADER_SIZE = 30;
    private static final int STORED = 0;

    /** An entry of the APK: where its data starts, its size in the APK, and how it is packed. */
    private static final class Entry {
        final long dataOffset;
        final long packedSize;
        final int method;

        Entry(long dataOffset, long packedSize, int method) {
            this.dataOffset = dataOffset;
            this.packedSize = packedSize;
            this.method = method;
        }
    }

    private final File root;
    private Map<String, Entry> apkEntries; // read at the first openFd of an APK

    /** Test only: the assets are the files below root, or the assets/ entries of root, an APK. */
    public AssetManager(File root) {
        this.root = root;
    }

    public AssetFileDescriptor openFd(String fileName) throws IOException {
        if (root.isDirectory()) {
            File file = new File(root, fileName);
            if (!file.isFile()) {
                throw new FileNotFoundException(fileName);
            }
            return new AssetFileDescriptor(fileName, new FileInputStream(file), 0, file.length());
        }
        Entry entry = entries().get("assets/" + fileName);
        if (entry == null) {
            throw new FileNotFoundException(fileName);
        }
        if (entry.method != STORED) {
            throw new FileNotFoundException(
                    "This file can not be opened as a file descriptor; it is probably compressed");
        }
        return new AssetFileDescriptor(fileName, new FileInputStream(root), entry.dataOffset, entry.packedSize);
    }

    /** The APK's entries by name, from its central directory (no zip64, no archive comment). */
    private synchronized Map<String, Entry> entries() throws IOException {
        if (apkEntries != null) {
            return apkEntries;
        }
        Map<String, Entry> entries = new HashMap<>();
        try (RandomAccessFile apk = new RandomAccessFile(root, "r")) {
            ByteBuffer end = read(apk, apk.length() - END_SIZE, END_SIZE);
            if (end.getInt(0) != END_SIGNATURE) {
                throw new IOException(root + ": no end of central directory");
            }
            int count = end.getShort(10) & 0xffff;
            ByteBuffer central = read(apk, end.getInt(16) & 0xffffffffL, end.getInt(12));
            for (int i = 0, at = 0; i < count; i++) {
                if (central.getInt(at) != CENTRAL_SIGNATURE) {
                    throw new IOException(root + ": bad central directory entry " + i);
                }
                int method = central.getShort(at + 10) & 0xffff;
                long packedSize = central.getInt(at + 20) & 0xffffffffL;
                int nameLength = central.getShort(at + 28) & 0xffff;
                int extraLength = central.getShort(at + 30) & 0xffff;
                int commentLength = central.getShort(at + 32) & 0xffff;
                long localOffset = central.getInt(at + 42) & 0xffffffffL;
                byte[] name = new byte[nameLength];
                for (int k = 0; k < nameLength; k++) {
                    name[k] = central.get(at + 46 + k);
                }
                ByteBuffer local = read(apk, localOffset, LOCAL_HEADER_SIZE);
                if (local.getInt(0) != LOCAL_SIGNATURE) {
                    throw new IOException(root + ": bad local header of entry " + i);
                }
                long dataOffset = localOffset + LOCAL_HEADER_SIZE + (local.getShort(26) & 0xffff)
                        + (local.getShort(28) & 0xffff);
                entries.put(new String(name, StandardCharsets.UTF_8), new Entry(dataOffset, packedSize, method));
                at += 46 + nameLength + extraLength + commentLength;
            }
        }
        apkEntries = entries;
        return entries;
    }

    private static ByteBuffer read(RandomAccessFile file, long offset, int length) throws IOException {
        byte[] bytes = new byte[length];
        file.seek(offset);
        file.readFully(bytes);
        return ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN);
    }
}
