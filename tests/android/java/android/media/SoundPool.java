package android.media;

import android.content.res.AssetFileDescriptor;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stands in for Android's SoundPool and records what it is asked: every load (by asset path, with
 * the checksum of the bytes it was handed) and every play. As on Android a load completes later, here when the test calls completeLoads(); a play
 * of a sound that has not loaded plays nothing and returns 0.
 */
public class SoundPool {
    /** One play as asked. */
    public static final class Play {
        public final String path;
        public final float left;
        public final float right;
        public final int loop;
        public final float rate;

        Play(String path, float left, float right, int loop, float rate) {
            this.path = path;
            this.left = left;
            this.right = right;
            this.loop = loop;
            this.rate = rate;
        }

        @Override
        public String toString() {
            return path + " left " + left + " right " + right + " loop " + loop + " rate " + rate;
        }
    }

    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    private static final List<String> loads = new ArrayList<>(); // asset path of sound id i + 1
    private static final List<Boolean> ready = new ArrayList<>();
    private static final List<Play> plays = new ArrayList<>();
    private static final Map<String, String> contents = new HashMap<>();
    private static final List<SoundPool> pools = new ArrayList<>();

    private OnLoadCompleteListener listener;

    private SoundPool() {}

    public static final class Builder {
        public Builder setMaxStreams(int maxStreams) {
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            return this;
        }

        public SoundPool build() {
            SoundPool pool = new SoundPool();
            synchronized (SoundPool.class) {
                pools.add(pool);
            }
            return pool;
        }
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {
        this.listener = listener;
    }

    public int load(AssetFileDescriptor afd, int priority) {
        synchronized (SoundPool.class) {
            loads.add(afd.getAssetPath());
            contents.put(afd.getAssetPath(), MediaPlayer.contentOf(afd.getFileDescriptor(), afd.getStartOffset(),
                    afd.getLength()));
            ready.add(false);
            return loads.size();
        }
    }

    public int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        synchronized (SoundPool.class) {
            if (soundID < 1 || soundID > loads.size() || !ready.get(soundID - 1)) {
                return 0;
            }
            plays.add(new Play(loads.get(soundID - 1), leftVolume, rightVolume, loop, rate));
            return plays.size();
        }
    }

    /** Test only: every load so far completes with status (0: loaded), its listener told. */
    public static void completeLoads(int status) {
        List<Object[]> done = new ArrayList<>();
        synchronized (SoundPool.class) {
            for (int id = 1; id <= loads.size(); id++) {
                if (!ready.get(id - 1)) {
                    ready.set(id - 1, status == 0);
                    for (SoundPool pool : pools) {
                        done.add(new Object[] {pool, id});
                    }
                }
            }
        }
        for (Object[] entry : done) {
            SoundPool pool = (SoundPool) entry[0];
            if (pool.listener != null) {
                pool.listener.onLoadComplete(pool, (Integer) entry[1], status);
            }
        }
    }

    /** Test only: the asset paths loaded, in order. */
    public static synchronized List<String> loads() {
        return new ArrayList<>(loads);
    }

    /** Test only: the CRC-32 of the bytes each load was handed, by asset path. */
    public static synchronized Map<String, String> contents() {
        return new HashMap<>(contents);
    }

    /** Test only: the plays so far, in order. */
    public static synchronized List<Play> plays() {
        return new ArrayList<>(plays);
    }
}
