package android.media;

import android.content.res.AssetFileDescriptor;
import java.io.FileDescriptor;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stands in for Android's MediaPlayer and records what every player is asked, in order, as lines:
 * "open PATH" (the asset path of the data source), "looping true", "prepare", "start", "pause",
 * "stop", "release", and the checksum of the bytes each data source was handed. It keeps the play
 * state isPlaying reports.
 */
public class MediaPlayer {
    private static final List<String> events = new ArrayList<>();
    private static final Map<String, String> contents = new HashMap<>();

    private boolean playing;
    private boolean released;

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {
        if (!fd.valid()) {
            throw new IOException("not an open file");
        }
        String path = AssetFileDescriptor.assetPathOf(fd);
        record("open " + path);
        synchronized (MediaPlayer.class) {
            contents.put(path, contentOf(fd, offset, length));
        }
    }

    public void setLooping(boolean looping) {
        record("looping " + looping);
    }

    public void prepare() throws IOException {
        record("prepare");
    }

    public void start() {
        checkNotReleased();
        playing = true;
        record("start");
    }

    public void pause() {
        checkNotReleased();
        playing = false;
        record("pause");
    }

    public void stop() {
        checkNotReleased();
        playing = false;
        record("stop");
    }

    public void release() {
        released = true;
        playing = false;
        record("release");
    }

    public boolean isPlaying() {
        return playing;
    }

    /** Test only: every event so far, in order. */
    public static synchronized List<String> events() {
        return new ArrayList<>(events);
    }

    /** Test only: the CRC-32 of the bytes each data source was handed, by asset path. */
    public static synchronized Map<String, String> contents() {
        return new HashMap<>(contents);
    }

    /** The CRC-32 of that byte range of fd, or why it cannot be read (which matches no asset). */
    static String contentOf(FileDescriptor fd, long offset, long length) {
        try {
            return AssetFileDescriptor.contentOf(fd, offset, length);
        } catch (IOException e) {
            return "unreadable: " + e.getMessage();
        }
    }

    private void checkNotReleased() {
        if (released) {
            throw new IllegalStateException("used after release");
        }
    }

    private static synchronized void record(String event) {
        events.add(event);
    }
}
