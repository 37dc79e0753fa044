/*
 * Stands between the games and the shared audio engine, checking the music switch before music
 * starts or resumes and the sound switch before an effect plays. Pausing and stopping ignore the
 * switches. The music last asked for is remembered even while the switch is off, which lets
 * playRequestedMusic start it later.
 */
#include "app/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioEngine.h"

namespace {

constexpr float kEffectPitch = 1.0f;
constexpr float kEffectPan = 0.0f;
constexpr float kEffectGain = 1.0f;

} // namespace

SoundManager* SoundManager::getInstance() {
    static SoundManager* instance = new SoundManager();
    return instance;
}

void SoundManager::playMusic(const std::string& path, bool loop) {
    // Comes before the new request is stored, because stopMusic clears the remembered one.
    stopMusic();
    requestedMusic = path;
    requestedLoop = loop;
    if (musicEnabled) {
        engine::Audio::get()->playBackgroundMusic(path, loop);
    }
}

void SoundManager::playSound(const std::string& path) {
    if (soundEnabled) {
        engine::Audio::get()->playEffect(path, false, kEffectPitch, kEffectPan, kEffectGain);
    }
}

void SoundManager::pauseMusic() {
    engine::Audio::get()->pauseBackgroundMusic();
}

void SoundManager::resumeMusic() {
    if (musicEnabled) {
        engine::Audio::get()->resumeBackgroundMusic();
    }
}

void SoundManager::stopMusic() {
    holdMusic();
    requestedMusic.clear();
}

void SoundManager::holdMusic() {
    engine::Audio::get()->stopBackgroundMusic(false);
}

void SoundManager::playRequestedMusic() {
    if (musicEnabled && !requestedMusic.empty()) {
        engine::Audio::get()->playBackgroundMusic(requestedMusic, requestedLoop);
    }
}

bool SoundManager::getSoundEnabled() {
    return soundEnabled;
}

void SoundManager::setSoundEnabled(bool enabled) {
    soundEnabled = enabled;
}

bool SoundManager::getMusicEnabled() {
    return musicEnabled;
}

// Changes the switch and nothing else: music already playing goes on, and turning it on starts
// none.
void SoundManager::setMusicEnabled(bool enabled) {
    musicEnabled = enabled;
}
