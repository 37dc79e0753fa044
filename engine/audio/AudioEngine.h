#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The audio player the games talk to (through Audio::get()). Main thread only. Paths are asset
/// paths such as "sound/music.mp3"; a missing or unplayable file is logged once and plays nothing.
class AudioEngine {
public:
    // Effects are decoded whole before they play: a longer one, or a larger file, is refused as
    // unplayable, so a small file of hours of silence cannot take gigabytes. The track is streamed.
    static constexpr double kMaxEffectSeconds = 30.0;
    static constexpr size_t kMaxEffectFileBytes = 1024 * 1024;

    virtual ~AudioEngine() = default;

    /// Replaces the background track (one at a time); loop repeats it until stopped.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    /// Continues a paused track; does nothing when no track was started.
    virtual void resumeBackgroundMusic() = 0;
    /// releaseData also forgets the loaded track, so the next play loads it again.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    /// True while a track plays (not paused, not stopped, not finished).
    virtual bool isBackgroundMusicPlaying() = 0;

    /// Fire-and-forget effect. pitch 1 is the recorded pitch, pan -1 (left) to 1 (right), gain 0 to 1.
    /// Returns an id for the playing effect, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
};

} // namespace engine
