#include "engine/audio/SdlMixerAudioEngine.h"

#include "engine/audio/Panning.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

constexpr const char* kLogTag = "audio";

constexpr int kSampleRate = 44100;  // Hz
constexpr int kOutputChannels = 2;  // stereo
constexpr int kBufferFrames = 1024; // samples per channel per callback
constexpr int kEffectChannels = 16; // effects that can sound at once
constexpr int kLoopForever = -1;
constexpr Uint8 kFullPanVolume = 255;

// Set by the constructor and cleared at the end of the destructor, so a failed tryCreate() leaves
// it false and may be tried again.
bool instanceAlive = false;

/// A stream over bytes that must outlive it; null when there are none.
SDL_RWops* openBytes(const std::vector<uint8_t>& bytes) {
    return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

struct SdlMixerAudioEngine::Sounds {
    // nullptr marks a file that failed to load, so it is neither read nor reported again.
    std::unordered_map<std::string, Mix_Chunk*> effects;
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicData; // the mixer streams the track from these bytes while it plays
    // The asset path as the caller gave it, not the resolved file; playBackgroundMusic() compares
    // it to decide whether the loaded track can be reused.
    std::string musicPath;
    // True from a successful start until a stop or a new play request. It stays true through a
    // pause and after the track runs out.
    bool musicStarted = false;
    std::unordered_set<std::string> reported;

    /// why: the mixer's error when the bytes were read, else that they could not be.
    void reportOnce(const std::string& path, const std::string& why) {
        if (reported.insert(path).second) {
            warnLine(kLogTag, kLogAudioBadFile, "cannot play " + path + ": " + why);
        }
    }
    static std::string failure(const SDL_RWops* source) {
        return source ? std::string(Mix_GetError()) : std::string("cannot be read");
    }
};

namespace {

/// Why an effect in source cannot be decoded whole (too large, too long, of no known length), or ""
/// when it can; source is back at its start either way. The length comes from the track decoder,
/// which reads no more than it needs to tell it.
std::string effectRefusal(SDL_RWops* source) {
    const Sint64 size = SDL_RWsize(source);
    if (size < 0 || static_cast<size_t>(size) > AudioEngine::kMaxEffectFileBytes) {
        return "an effect file larger than " + std::to_string(AudioEngine::kMaxEffectFileBytes) + " bytes";
    }
    Mix_Music* probe = Mix_LoadMUS_RW(source, 0);
    const double seconds = probe ? Mix_MusicDuration(probe) : -1.0;
    if (probe) {
        Mix_FreeMusic(probe);
    }
    SDL_RWseek(source, 0, RW_SEEK_SET);
    if (probe && !(seconds >= 0 && seconds <= AudioEngine::kMaxEffectSeconds)) {
        return seconds < 0
                   ? std::string("an effect of unknown length")
                   : "an effect of " + std::to_string(static_cast<long>(seconds)) + " s, longer than " +
                         std::to_string(static_cast<long>(AudioEngine::kMaxEffectSeconds)) + " s";
    }
    return {};
}

} // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::tryCreate(AssetReader reader) {
    assert(!instanceAlive && "only one SdlMixerAudioEngine may exist at a time");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnLine(kLogTag, kLogAudioNoDevice, std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    // Decoders that are not installed simply stay off; WAV needs none.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        warnLine(kLogTag, kLogAudioNoDevice, std::string("no audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudioEngine>(new SdlMixerAudioEngine(std::move(reader)));
}

SdlMixerAudioEngine::SdlMixerAudioEngine(AssetReader assetReader)
    : reader(assetReader
                 ? std::move(assetReader)
                 : [](const std::string& path) { return FileUtils::getInstance()->getDataFromFile(path); }),
      sounds(std::make_unique<Sounds>()) {
    instanceAlive = true;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    // Playback has to end before the music and chunks are freed, and both are freed while the
    // device is still open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (sounds->music) {
        Mix_FreeMusic(sounds->music);
    }
    for (auto& [path, chunk] : sounds->effects) {
        // Files that failed to load are cached as null and own nothing.
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    instanceAlive = false;
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    sounds->musicStarted = false;
    if (!sounds->music || sounds->musicPath != path) {
        if (sounds->music) {
            Mix_FreeMusic(sounds->music);
        }
        sounds->musicData = reader(path);
        SDL_RWops* source = openBytes(sounds->musicData);
        // Mix_LoadMUS_RW guesses the format from the data, whatever the name says.
        sounds->music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        sounds->musicPath = path;
        if (!sounds->music) {
            sounds->reportOnce(path, Sounds::failure(source));
            sounds->musicData.clear();
            return;
        }
    }
    if (Mix_PlayMusic(sounds->music, loop ? kLoopForever : 1) != 0) {
        warnLine(kLogTag, kLogAudioPlayFailed, "cannot start " + path + ": " + Mix_GetError());
        return;
    }
    sounds->musicStarted = true;
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    // Keeps a resume after a stop or a failed play from reaching the mixer.
    if (sounds->musicStarted) {
        Mix_ResumeMusic();
    }
}

void SdlMixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    sounds->musicStarted = false;
    if (releaseData && sounds->music) {
        Mix_FreeMusic(sounds->music);
        sounds->music = nullptr;
        sounds->musicData = {};
        sounds->musicPath.clear();
    }
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() {
    // Mix_PlayingMusic also reports a paused track as playing, hence the separate pause test; it
    // turns false when a track ends by itself.
    return sounds->musicStarted && Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                         float gain) {
    auto [entry, isNew] = sounds->effects.try_emplace(path, nullptr);
    if (isNew) {
        const std::vector<uint8_t> data = reader(path);
        SDL_RWops* source = openBytes(data);
        const std::string refusal = source ? effectRefusal(source) : std::string();
        if (!refusal.empty()) {
            SDL_RWclose(source);
            sounds->reportOnce(path, refusal);
        } else {
            // Mix_LoadWAV_RW decodes the whole sound, reading the format from the data, and closes the
            // source.
            entry->second = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
            if (!entry->second) {
                sounds->reportOnce(path, Sounds::failure(source));
            }
        }
    }
    Mix_Chunk* chunk = entry->second;
    if (!chunk) {
        return 0;
    }
    // Set the channel up before it starts, so no sample plays at the previous effect's pan or volume.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        return 0;
    }
    const Panning panning = Panning::of(pan);
    Mix_SetPanning(channel, static_cast<Uint8>(kFullPanVolume * panning.left),
                   static_cast<Uint8>(kFullPanVolume * panning.right));
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : 0) < 0) {
        return 0;
    }
    return ++lastEffectId;
}

} // namespace engine
