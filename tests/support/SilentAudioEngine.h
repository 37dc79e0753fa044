#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"

/// Plays nothing and keeps no record, so that a long run measures the game and not a recorder (the
/// recording null engine grows with every effect).
class SilentAudioEngine : public engine::AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
};
