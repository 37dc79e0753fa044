#pragma once

#include <memory>

namespace engine {

class AudioEngine;

/// Selects the process's audio player. Main thread only.
class Audio {
public:
    /// The current player, never null: a NullAudioEngine until set() installs another.
    static AudioEngine* get();

    /// Installs engine (null restores a fresh NullAudioEngine) and destroys the previous one.
    static void set(std::unique_ptr<AudioEngine> engine);
};

} // namespace engine
