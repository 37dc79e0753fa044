/*
 * Appends one record per call and tracks two flags: musicStarted survives a pause, while
 * musicPlaying does not. Together they let a resume work after a pause but not after a stop.
 */
#include "engine/audio/NullAudioEngine.h"

namespace engine {
namespace {

NullAudioEngine::Call callOf(NullAudioEngine::Call::Kind kind) {
    // Fields that do not apply to the call keep their defaults.
    NullAudioEngine::Call call;
    call.kind = kind;
    return call;
}

} // namespace

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // The values follow the declaration order of Call's fields, so reordering those changes what
    // is recorded.
    calls.push_back({Call::Kind::PlayBackgroundMusic, path, loop});
    musicStarted = true;
    musicPlaying = true;
}

void NullAudioEngine::pauseBackgroundMusic() {
    calls.push_back(callOf(Call::Kind::PauseBackgroundMusic));
    musicPlaying = false;
}

void NullAudioEngine::resumeBackgroundMusic() {
    calls.push_back(callOf(Call::Kind::ResumeBackgroundMusic));
    musicPlaying = musicStarted;
}

void NullAudioEngine::stopBackgroundMusic(bool releaseData) {
    Call call = callOf(Call::Kind::StopBackgroundMusic);
    call.releaseData = releaseData;
    calls.push_back(call);
    musicStarted = false;
    musicPlaying = false;
}

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    calls.push_back({Call::Kind::PlayEffect, path, loop, pitch, pan, gain});
    // Incremented first, so the first id is 1 and 0 stays free to mean that nothing plays.
    return ++lastEffectId;
}

} // namespace engine
