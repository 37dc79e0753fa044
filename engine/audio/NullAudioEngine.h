#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <deque>
#include <string>

namespace engine {

/// Plays nothing and records the calls in order, so tests can check what the games asked for: the
/// latest kMaxRecordedCalls, so that a long run holds no growing record. It keeps the play state a
/// real player would have, for isBackgroundMusicPlaying().
class NullAudioEngine : public AudioEngine {
public:
    static constexpr std::size_t kMaxRecordedCalls = 1024;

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

    /// The latest calls, oldest first.
    const std::deque<Call>& getCalls() const { return calls; }
    void clearCalls() { calls.clear(); }

private:
    void record(Call call);

    std::deque<Call> calls;
    bool musicStarted = false;
    bool musicPlaying = false;
    unsigned lastEffectId = 0;
};

} // namespace engine
