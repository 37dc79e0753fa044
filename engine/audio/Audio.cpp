/*
 * Keeps the one player in a function-local static, built as a silent one on first use.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> instance = std::make_unique<NullAudioEngine>();
    return instance;
}

} // namespace

AudioEngine* Audio::get() {
    return current().get();
}

void Audio::set(std::unique_ptr<AudioEngine> engine) {
    // Replacing the player destroys the old one, so pointers from an earlier get() must not be
    // kept across this call.
    current() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

} // namespace engine
