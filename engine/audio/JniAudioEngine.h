#pragma once

#include "engine/audio/AudioEngine.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

/// The audio player of the phone: static methods of the host's audio class (Jni::kHostAudioClass),
/// which plays effects with SoundPool and the background track with MediaPlayer, from the assets.
/// Pitch becomes SoundPool's rate, clamped to what it plays; pan and gain become its left and right
/// volumes. A file the host cannot open is logged once and plays nothing from then on. Main thread
/// only; needs the Java VM that HostBridge::attachJavaVM was given.
class JniAudioEngine : public AudioEngine {
public:
    static constexpr float kMinRate = 0.5f; // SoundPool's playback rates
    static constexpr float kMaxRate = 2.0f;

    /// Loads every one of effects (asset paths) now: SoundPool loads asynchronously, so an effect
    /// loaded only at its first play would miss that play.
    explicit JniAudioEngine(const std::vector<std::string>& effects);

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    /// MediaPlayer cannot restart a stopped track: the track is always let go, whatever releaseData.
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    /// Asks the host to play path; one not loaded before plays as soon as its load completes.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

private:
    /// Calls the host's static boolean method name(path, ...); false when it refused or is missing.
    bool loadEffect(const std::string& path);

    std::set<std::string> unusable; // paths the host could not open, logged once
    unsigned lastEffectId = 0;
};

} // namespace engine
