#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The audio player on SDL2_mixer: one background track, fire-and-forget effects on a pool of
/// channels. The format of a file is taken from its content, not its name. Effects are loaded once
/// and cached; a file that is missing or cannot be decoded is logged once and plays nothing.
/// Pan is honoured and gain sets the channel volume; pitch is ignored (the mixer cannot resample per
/// channel), so every effect plays at its recorded pitch.
class SdlMixerAudioEngine : public AudioEngine {
public:
    /// The bytes of an asset ("sound/music.mp3"); empty when it cannot be read.
    using AssetReader = std::function<std::vector<uint8_t>(const std::string& assetPath)>;

    /// Opens the default audio device. Null, with one log line, when no device opens, so the caller
    /// can fall back to a NullAudioEngine. Only one may exist at a time. Sounds are read with reader,
    /// through FileUtils when it is empty.
    static std::unique_ptr<SdlMixerAudioEngine> tryCreate(AssetReader reader = {});

    ~SdlMixerAudioEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

private:
    struct Sounds;

    explicit SdlMixerAudioEngine(AssetReader assetReader);

    AssetReader reader;
    std::unique_ptr<Sounds> sounds;
    unsigned lastEffectId = 0;
};

} // namespace engine
