package android.media;

import android.content.res.AssetFileDescriptor;
import java.io.FileDescriptor;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for Android's MediaPlayer and records what every player is asked, in order, as lines:
 * "open PATH" (the asset path of the data source), "looping true", "prepare", "start", "pause",
 * "stop", "release". It keeps the play state isPlaying reports.
 */
public class MediaPlayer {
    private static final List<String> events = new ArrayList<>();

    private boolean playing;
    private boolean released;

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {
        if (!fd.valid()) {
            throw new IOException("not an open file");
        }
        record("open " + AssetFileDescriptor.assetPathOf(fd));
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

    private void checkNotReleased() {
        if (released) {
            throw new IllegalStateException("used after release");
        }
    }

    private static synchronized void record(String event) {
        events.add(event);
    }
}
