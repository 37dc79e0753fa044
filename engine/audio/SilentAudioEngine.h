#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

/// Plays nothing and keeps no record, so that a long run (a benchmark, a bot session) measures the
/// game and not a recorder.
class SilentAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
};

} // namespace engine
