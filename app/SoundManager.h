#pragma once

#include <string>

/// The one switchboard through which the games start music and play effects, so that the music and
/// sound switches can silence them. The switches live in memory only and start on. Main thread only.
class SoundManager {
public:
    /// The single instance, created at the first call with both switches on; never destroyed.
    static SoundManager* getInstance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Stops the current music whatever the switches say, then starts path only while music is on.
    void playMusic(const std::string& path, bool loop);
    /// Fires an effect (no loop, pitch 1, pan 0, gain 1) only while sound is on.
    void playSound(const std::string& path);
    /// Pauses the background music regardless of the switches.
    void pauseMusic();
    /// Resumes the background music only while music is on.
    void resumeMusic();
    /// Stops the background music and keeps its data loaded; no music is asked for any more.
    void stopMusic();

    /// Stops the music playing but remembers what playMusic last asked for, so that a later
    /// playRequestedMusic can start it again: for a host's mute, which a resume from the
    /// background must not undo.
    void holdMusic();
    /// Starts from its beginning the music playMusic last asked for (and no stopMusic took back),
    /// only while music is on; nothing when none was asked for.
    void playRequestedMusic();
    /// The path playMusic last asked for, "" when none or since stopMusic.
    const std::string& getRequestedMusic() const { return requestedMusic; }

    virtual bool getSoundEnabled();
    virtual void setSoundEnabled(bool enabled);
    virtual bool getMusicEnabled();
    virtual void setMusicEnabled(bool enabled);

protected:
    SoundManager() = default;
    virtual ~SoundManager() = default;

private:
    bool soundEnabled = true;
    bool musicEnabled = true;
    std::string requestedMusic; // what the current game asked for, played or not
    bool requestedLoop = false;
};
