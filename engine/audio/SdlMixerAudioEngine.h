#pragma once

#include "engine/audio/AudioEngine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// The audio player on SDL2_mixer: one background track, fire-and-forget effects on a pool of
/// channels. The format of a file is taken from its content, not its name. Effects are loaded once
/// and cached; a file that is missing or cannot be decoded is logged once and plays nothing.
/// Pan is honoured and gain sets the channel volume; pitch is ignored (the mixer cannot resample per
/// channel), so every effect plays at its recorded pitch.
class SdlMixerAudioEngine : public AudioEngine {
public:
    /// Turns an asset path ("sound/music.mp3") into a file path; the identity when empty.
    using PathResolver = std::function<std::string(const std::string& assetPath)>;

    /// Opens the default audio device. Null, with one log line, when no device opens, so the caller
    /// can fall back to a NullAudioEngine. Only one may exist at a time.
    static std::unique_ptr<SdlMixerAudioEngine> tryCreate(PathResolver resolver);

    ~SdlMixerAudioEngine() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

private:
    struct Sounds;

    explicit SdlMixerAudioEngine(PathResolver resolver);

    PathResolver resolver;
    std::unique_ptr<Sounds> sounds;
    unsigned lastEffectId = 0;
};

} // namespace engine
