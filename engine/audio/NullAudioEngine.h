#pragma once

#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

namespace engine {

/// Plays nothing and records every call in order, so tests can check what the games asked for.
/// It keeps the play state a real player would have, for isBackgroundMusicPlaying().
class NullAudioEngine : public AudioEngine {
public:
    struct Call {
        enum class Kind {
            PlayBackgroundMusic,
            PauseBackgroundMusic,
            ResumeBackgroundMusic,
            StopBackgroundMusic,
            PlayEffect,
        };
        Kind kind = Kind::PlayEffect;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool releaseData = false;
    };

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override { return musicPlaying; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

    const std::vector<Call>& getCalls() const { return calls; }
    void clearCalls() { calls.clear(); }

private:
    std::vector<Call> calls;
    bool musicStarted = false;
    bool musicPlaying = false;
    unsigned lastEffectId = 0;
};

} // namespace engine
