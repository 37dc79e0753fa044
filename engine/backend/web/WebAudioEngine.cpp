/*
 * Plays one music track and overlapping effects through the page's Web Audio. The C++ side reads
 * files and remembers which paths it handed over; the page side keeps the encoded bytes, the
 * decoded buffers and the track's state in Module.minigamesAudio. Decoding is asynchronous and
 * needs the audio context, which the first user gesture creates. Track requests are therefore only
 * recorded as state, and startMusic() is tried again at each point where something it waits for
 * may have arrived.
 */
#include "engine/backend/web/WebAudioEngine.h"

#include <emscripten/emscripten.h>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "audio";

// The page side: the encoded bytes by path, decoded once the context exists; the track's state.
EM_JS(void, webAudioSetUp, (), {
    if (Module.minigamesAudio) {
        // A later engine on the same page keeps the existing context, bytes and buffers.
        return;
    }
    Module.minigamesAudio = {context : null,
                             encoded : new Map(),
                             decoded : new Map(),
                             music : null,
                             decode : function(path){var audio = Module.minigamesAudio;
    // Does nothing before the context exists; the unlock handler calls this again for each stored
    // path. A path whose decoding is still pending already counts as decoded here, so it is not
    // decoded twice.
    if (!audio.context || audio.decoded.has(path) || !audio.encoded.has(path)) {
        return;
    }
    // decodeAudioData detaches the buffer it is given, so it gets a copy and the stored bytes stay
    // usable.
    var pending = audio.context.decodeAudioData(audio.encoded.get(path).slice(0));
    // The promise holds the path's place until the real buffer replaces it; buffer() tells the two
    // apart by type and gives null for the promise.
    audio.decoded.set(path, pending);
    pending.then(
        function(buffer) {
            audio.decoded.set(path, buffer);
            // The track may have been asked for while its file was still decoding. If another file
            // finished, startMusic() finds the track not ready or already running and returns.
            audio.startMusic();
        },
        function() { console.warn("audio: cannot decode " + path); });
        },
        buffer : function(path) {
    var buffer = Module.minigamesAudio.decoded.get(path);
    return buffer instanceof AudioBuffer ? buffer : null;
        },
        startMusic : function() {
    var audio = Module.minigamesAudio;
    var music = audio.music;
    // These checks make the call harmless at any time: it starts a source only for a track that
    // should play and has none yet.
    if (!music || music.state != "playing" || music.source || !audio.context) {
        return;
    }
    var buffer = audio.buffer(music.path);
    if (!buffer) {
        return;
    }
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = music.loop;
    source.connect(audio.context.destination);
    source.onended = function() {
        // The ended event also follows a stop(), and arrives later. By then stopSource() has
        // cleared music.source, so a pause is not mistaken for the track's end.
        if (music.source == source) {
            music.source = null;
            if (!music.loop) {
                music.state = "finished";
            }
        }
    };
    // The context time at which the track would have begun had it never paused, so that
    // currentTime minus startedAt gives the position. Resuming at 100 s with an offset of 23 s
    // stores 77.
    music.startedAt = audio.context.currentTime - music.offset;
    // The offset of a looping track counts all its rounds. For a 10 s buffer paused after 23 s,
    // playback goes on from second 3.
    source.start(0, music.offset % buffer.duration);
    music.source = source;
        },
        stopSource : function() {
    var music = Module.minigamesAudio.music;
    if (music && music.source) {
        var source = music.source;
        // Cleared before stop(), because the ended handler compares against it. A source cannot be
        // started twice, so resuming makes a new one.
        music.source = null;
        source.stop();
    }
        }
};
});

// Browsers let a page start sound only inside a user gesture: a press of a key, or the press (mouse)
// or release (touch) of a pointer. Every such event tries until the context runs.
EM_JS(void, webAudioUnlockOnGesture, (), {
    var audio = Module.minigamesAudio;
    var kinds = [ "pointerdown", "pointerup", "keydown" ];
    function unlock() {
        // Outside a gesture the browser would only warn that it keeps the context suspended.
        if (navigator.userActivation && !navigator.userActivation.isActive) {
            return;
        }
        if (!audio.context) {
            audio.context = new AudioContext();
            // Files loaded before the first gesture could not be decoded without a context, so
            // they are all decoded now.
            audio.encoded.forEach(function(bytes, path) { audio.decode(path); });
        }
        audio.context.resume().then(
            function() {
                // The listeners go only once the context runs; until then the next gesture tries
                // again. The capture flag must match the one they were added with, or they would
                // stay.
                kinds.forEach(function(kind) { document.removeEventListener(kind, unlock, true); });
            },
            function(){});
    }
    kinds.forEach(function(kind) { document.addEventListener(kind, unlock, true); });
});

// Copies the bytes out of the wasm heap, since the caller's vector is freed soon after the call.
// The slice has a buffer of its own, holding exactly these bytes.
EM_JS(void, webAudioStore, (const char* path, const uint8_t* bytes, int length), {
    var audio = Module.minigamesAudio;
    var name = UTF8ToString(path);
    audio.encoded.set(name, HEAPU8.slice(bytes, bytes + length).buffer);
    audio.decode(name);
});

EM_JS(void, webAudioForget, (const char* path), {
    var name = UTF8ToString(path);
    Module.minigamesAudio.encoded.delete(name);
    Module.minigamesAudio.decoded.delete(name);
});

// Each call makes a new music object. The ended handler of an earlier source still refers to its
// own old object, so it cannot mark the new track finished.
EM_JS(void, webAudioPlayMusic, (const char* path, bool loop), {
    var audio = Module.minigamesAudio;
    audio.stopSource();
    audio.music = {path : UTF8ToString(path), loop : loop, state : "playing", offset : 0, source : null};
    audio.startMusic();
});

EM_JS(void, webAudioPauseMusic, (), {
    var audio = Module.minigamesAudio;
    var music = audio.music;
    if (music && music.state == "playing") {
        // Without a source the track has not started yet, so its offset stays as it was.
        if (music.source) {
            music.offset = audio.context.currentTime - music.startedAt;
        }
        audio.stopSource();
        music.state = "paused";
    }
});

EM_JS(void, webAudioResumeMusic, (), {
    var music = Module.minigamesAudio.music;
    if (music && music.state == "paused") {
        music.state = "playing";
        Module.minigamesAudio.startMusic();
    }
});

EM_JS(void, webAudioStopMusic, (), {
    var audio = Module.minigamesAudio;
    audio.stopSource();
    audio.music = null;
});

// True as well for a track still waiting for a gesture or for its decoding.
EM_JS(bool, webAudioMusicPlaying, (), {
    var music = Module.minigamesAudio.music;
    return !!music && music.state == "playing";
});

// Each call builds its own chain of source, panner and gain, so effects overlap freely. An effect
// whose buffer is not ready returns false and is not queued, unlike the music.
EM_JS(bool, webAudioPlayEffect, (const char* path, bool loop, float pitch, float pan, float gain), {
    var audio = Module.minigamesAudio;
    var buffer = audio.buffer(UTF8ToString(path));
    if (!audio.context || !buffer) {
        return false;
    }
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.playbackRate.value = pitch;
    var panner = audio.context.createStereoPanner();
    panner.pan.value = pan;
    var volume = audio.context.createGain();
    volume.gain.value = gain;
    source.connect(panner);
    panner.connect(volume);
    volume.connect(audio.context.destination);
    source.start();
    return true;
});

} // namespace

WebAudioEngine::WebAudioEngine() {
    // Must come first, as the gesture handler picks up the state object made here.
    webAudioSetUp();
    webAudioUnlockOnGesture();
}

bool WebAudioEngine::load(const std::string& path, size_t maxBytes) {
    // Loaded means handed to the page, not yet decoded.
    if (loaded.count(path)) {
        return true;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path, maxBytes);
    if (bytes.empty()) {
        // The set only keeps the log to one line per path; the file is read again on each call. An
        // empty file counts as missing too.
        if (missing.insert(path).second) {
            logLine(kLogTag, kLogWebAudioMissing,
                    "cannot read the sound " + path + " (missing, or over " + std::to_string(maxBytes) +
                        " bytes)");
        }
        return false;
    }
    webAudioStore(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    loaded.insert(path);
    return true;
}

void WebAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // Music has no size limit. When the file cannot be read, the current track plays on and
    // musicPath still names it.
    if (load(path, std::numeric_limits<size_t>::max())) {
        musicPath = path;
        webAudioPlayMusic(path.c_str(), loop);
    }
}

void WebAudioEngine::pauseBackgroundMusic() {
    webAudioPauseMusic();
}

void WebAudioEngine::resumeBackgroundMusic() {
    webAudioResumeMusic();
}

void WebAudioEngine::stopBackgroundMusic(bool releaseData) {
    webAudioStopMusic();
    // The page's copies and the entry in loaded must go together; otherwise load() would skip a
    // path whose bytes the page no longer has.
    if (releaseData && !musicPath.empty()) {
        webAudioForget(musicPath.c_str());
        loaded.erase(musicPath);
    }
    musicPath.clear();
}

bool WebAudioEngine::isBackgroundMusicPlaying() {
    return webAudioMusicPlaying();
}

unsigned WebAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Ids start at 1, so 0 can mean that nothing was started.
    if (!load(path, kMaxEffectFileBytes) || !webAudioPlayEffect(path.c_str(), loop, pitch, pan, gain)) {
        return 0;
    }
    return nextEffectId++;
}

} // namespace engine
