#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

/// The browser's Web Audio: one looping or one-shot background track and any number of effects.
/// Browsers start sound only from a user gesture, so nothing plays before the first touch, click or
/// key press on the page; a track asked for before then starts at that moment, effects asked for
/// before then are dropped. The browser decodes every file whole, so an effect file over
/// kMaxEffectFileBytes is refused before it is read.
class WebAudioEngine : public AudioEngine {
public:
    /// Listens for the first gesture on the page. One at a time: the page has one audio context.
    WebAudioEngine();

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

private:
    /// Hands the file's bytes to the page once, which decodes them whole; false (logged once) when
    /// the file is missing or larger than maxBytes.
    bool load(const std::string& path, size_t maxBytes);

    std::set<std::string> loaded;
    std::set<std::string> missing;
    std::string musicPath;
    unsigned nextEffectId = 1;
};

} // namespace engine
