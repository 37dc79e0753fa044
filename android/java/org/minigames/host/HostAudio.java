package org.minigames.host;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The game library's audio player: effects in a {@link SoundPool}, the background track in a
 * {@link MediaPlayer}, both read from the app's assets. The library calls these static methods on
 * its main thread, loads every effect at launch (SoundPool loads asynchronously) and maps pitch, pan
 * and gain to SoundPool's rate and volumes itself. The host gives it a Context before the library
 * launches ({@link #setContext}).
 */
public final class HostAudio {
    private static final int MAX_STREAMS = 8;
    private static final int PRIORITY = 1;
    private static final int LOOP_FOREVER = -1;
    private static final int LOAD_SUCCEEDED = 0;

    /** One play asked for before its effect had loaded. */
    private static final class PendingPlay {
        final boolean loop;
        final float rate;
        final float left;
        final float right;

        PendingPlay(boolean loop, float rate, float left, float right) {
            this.loop = loop;
            this.rate = rate;
            this.left = left;
            this.right = right;
        }
    }

    private static Context context;
    private static SoundPool pool;
    private static final Map<String, Integer> effectIds = new HashMap<>();
    private static final Set<Integer> loaded = new HashSet<>();
    private static final Set<Integer> failed = new HashSet<>();
    private static final Map<Integer, PendingPlay> pending = new HashMap<>();
    private static MediaPlayer music;
    private static boolean musicPaused;

    private HostAudio() {}

    /** Where the assets are read from; before the library launches. */
    public static synchronized void setContext(Context host) {
        context = host;
    }

    /** Starts loading the effect at path, once; false when it cannot be opened. */
    public static synchronized boolean loadEffect(String path) {
        return effectId(path) != 0;
    }

    /**
     * Plays the effect at path at rate (0.5 to 2) with the volumes given (0 to 1), now if it has
     * loaded, else as soon as it has. False when it cannot be opened or did not load; true also when
     * SoundPool has no stream free for it.
     */
    public static synchronized boolean playEffect(String path, boolean loop, float rate, float left, float right) {
        int id = effectId(path);
        if (id == 0 || failed.contains(id)) {
            return false;
        }
        if (loaded.contains(id)) {
            pool.play(id, left, right, PRIORITY, loop ? LOOP_FOREVER : 0, rate);
        } else {
            pending.put(id, new PendingPlay(loop, rate, left, right));
        }
        return true;
    }

    /** Replaces the background track with the one at path; false when it cannot be played. */
    public static synchronized boolean playMusic(String path, boolean loop) {
        stopMusic();
        if (context == null) {
            return false;
        }
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor file = context.getAssets().openFd(path)) {
            player.setDataSource(file.getFileDescriptor(), file.getStartOffset(), file.getLength());
            player.setLooping(loop);
            player.prepare();
            player.start();
        } catch (IOException | RuntimeException e) {
            player.release();
            return false;
        }
        music = player;
        musicPaused = false;
        return true;
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
            musicPaused = true;
        }
    }

    /** Continues a paused track; does nothing when none was paused. */
    public static synchronized void resumeMusic() {
        if (music != null && musicPaused) {
            music.start();
            musicPaused = false;
        }
    }

    public static synchronized void stopMusic() {
        if (music != null) {
            music.stop();
            music.release();
            music = null;
        }
        musicPaused = false;
    }

    public static synchronized boolean isMusicPlaying() {
        return music != null && music.isPlaying();
    }

    /** The pool's id of the effect at path, loading it the first time; 0 when it cannot be opened. */
    private static int effectId(String path) {
        Integer known = effectIds.get(path);
        if (known != null) {
            return known;
        }
        if (context == null) {
            return 0;
        }
        int id;
        try (AssetFileDescriptor file = context.getAssets().openFd(path)) {
            id = soundPool().load(file, PRIORITY);
        } catch (IOException | RuntimeException e) {
            id = 0;
        }
        effectIds.put(path, id);
        return id;
    }

    private static SoundPool soundPool() {
        if (pool == null) {
            AudioAttributes attributes = new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                    .build();
            pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(attributes).build();
            pool.setOnLoadCompleteListener((soundPool, id, status) -> loadCompleted(id, status));
        }
        return pool;
    }

    private static synchronized void loadCompleted(int id, int status) {
        PendingPlay play = pending.remove(id);
        if (status != LOAD_SUCCEEDED) {
            failed.add(id);
            return;
        }
        loaded.add(id);
        if (play != null) {
            pool.play(id, play.left, play.right, PRIORITY, play.loop ? LOOP_FOREVER : 0, play.rate);
        }
    }
}
