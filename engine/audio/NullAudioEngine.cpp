/*
 * Answers the audio calls from memory alone: play, pause, resume and stop each add an entry
 * through record() and then set the flags that stand for a track's state.
 */
#include "engine/audio/NullAudioEngine.h"

#include <utility>

namespace engine {
namespace {

NullAudioEngine::Call callOf(NullAudioEngine::Call::Kind kind) {
    NullAudioEngine::Call call;
    call.kind = kind;
    return call;
}

} // namespace

void NullAudioEngine::record(Call call) {
    if (calls.size() == kMaxRecordedCalls) {
        // Making room before the push keeps the size within the limit: call 1025 drops call 1.
        calls.pop_front();
    }
    calls.push_back(std::move(call));
}

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record({Call::Kind::PlayBackgroundMusic, path, loop});
    musicStarted = true;
    musicPlaying = true;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record(callOf(Call::Kind::PauseBackgroundMusic));
    musicPlaying = false;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record(callOf(Call::Kind::ResumeBackgroundMusic));
    // musicStarted outlives a pause but not a stop, so resuming after a stop, or before any play,
    // stays silent.
    musicPlaying = musicStarted;
}

void NullAudioEngine::stopBackgroundMusic(bool releaseData) {
    Call call = callOf(Call::Kind::StopBackgroundMusic);
    call.releaseData = releaseData;
    record(call);
    musicStarted = false;
    musicPlaying = false;
}

unsigned NullAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    record({Call::Kind::PlayEffect, path, loop, pitch, pan, gain});
    return ++lastEffectId;
}

} // namespace engine
