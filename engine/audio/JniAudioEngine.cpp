/*
 * Forwards audio requests to static Java methods, which are looked up by name and signature on
 * every call, so no JNI handle is kept between calls. Requests that carry a path go through
 * callWithPath(), whose false covers a missing method, a Java exception and the host's own refusal
 * alike. Paths that failed collect in unusable, which the constructor's preloading fills first;
 * playEffect() and playBackgroundMusic() consult it before they reach Java, and nothing takes a
 * path out again.
 */
#include "engine/audio/JniAudioEngine.h"

#include "engine/audio/Panning.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/host/Jni.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kLogTag = "audio";

// The host's static method name, with its environment; all null when there is none (the VM, the
// class or the method missing), logged once per method.
struct HostMethod {
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    jmethodID method = nullptr;
};

HostMethod hostMethod(const char* name, const char* signature) {
    HostMethod found;
    found.env = Jni::environment();
    found.host = found.env ? Jni::hostClass(found.env, Jni::kHostAudioClass) : nullptr;
    found.method = found.host ? found.env->GetStaticMethodID(found.host, name, signature) : nullptr;
    if (!found.method) {
        if (found.env) {
            // A failed lookup leaves a Java exception pending, and further JNI calls are not
            // allowed until it is cleared.
            found.env->ExceptionClear();
        }
        static std::set<std::string> reported;
        if (reported.insert(name).second) {
            warnLine(kLogTag, kLogAudioNoDevice, std::string("no host audio method ") + name + signature);
        }
        // A fresh value rather than found, so env and host are null here too and callers need to
        // test method alone.
        return {};
    }
    return found;
}

void callVoid(const char* name) {
    if (HostMethod call = hostMethod(name, "()V"); call.method) {
        call.env->CallStaticVoidMethod(call.host, call.method);
        Jni::clearException(call.env, std::string("HostAudio.") + name);
    }
}

/// name(path, arguments...) returning boolean; false when it threw or is missing.
template <typename... Arguments>
bool callWithPath(const char* name, const char* signature, const std::string& path, Arguments... arguments) {
    HostMethod call = hostMethod(name, signature);
    if (!call.method) {
        return false;
    }
    jstring text = Jni::newString(call.env, path);
    if (!text) {
        return false;
    }
    const bool accepted =
        call.env->CallStaticBooleanMethod(call.host, call.method, text, arguments...) == JNI_TRUE;
    // The return value of a Java call that threw means nothing, so accepted counts only when threw
    // is false.
    const bool threw = Jni::clearException(call.env, std::string("HostAudio.") + name);
    // Local references otherwise last until control returns to Java; the constructor's loop would
    // pile up one string per effect.
    call.env->DeleteLocalRef(text);
    return accepted && !threw;
}

// std::clamp lets NaN through, so callers replace it before clamping. Infinity takes the fallback
// too, not the nearest limit: an infinite pitch plays at rate 1, not 2.
float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

JniAudioEngine::JniAudioEngine(const std::vector<std::string>& effects) {
    for (const std::string& path : effects) {
        loadEffect(path);
    }
}

bool JniAudioEngine::loadEffect(const std::string& path) {
    if (callWithPath("loadEffect", "(Ljava/lang/String;)Z", path)) {
        return true;
    }
    if (unusable.insert(path).second) {
        warnLine(kLogTag, kLogAudioBadFile, "cannot load the sound " + escapeForLog(path));
    }
    return false;
}

void JniAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (unusable.count(path) != 0) {
        // The request replaces the current track even when the new one cannot play, so the old one
        // must not go on.
        stopBackgroundMusic(true);
        return;
    }
    if (!callWithPath("playMusic", "(Ljava/lang/String;Z)Z", path, static_cast<jboolean>(loop))) {
        // The set is shared with effects: a path refused here is refused by playEffect() as well.
        unusable.insert(path);
        warnLine(kLogTag, kLogAudioPlayFailed, "cannot play the music " + escapeForLog(path));
    }
}

void JniAudioEngine::pauseBackgroundMusic() {
    callVoid("pauseMusic");
}

void JniAudioEngine::resumeBackgroundMusic() {
    callVoid("resumeMusic");
}

void JniAudioEngine::stopBackgroundMusic(bool) {
    callVoid("stopMusic");
}

bool JniAudioEngine::isBackgroundMusicPlaying() {
    HostMethod call = hostMethod("isMusicPlaying", "()Z");
    if (!call.method) {
        return false;
    }
    const bool playing = call.env->CallStaticBooleanMethod(call.host, call.method) == JNI_TRUE;
    // clearException() stands left of && so that it runs whatever playing holds.
    return !Jni::clearException(call.env, "HostAudio.isMusicPlaying") && playing;
}

unsigned JniAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (unusable.count(path) != 0) {
        return 0;
    }
    const float rate = std::clamp(finiteOr(pitch, 1.0f), kMinRate, kMaxRate);
    const float volume = std::clamp(finiteOr(gain, 1.0f), 0.0f, 1.0f);
    const Panning panning = Panning::of(finiteOr(pan, 0.0f));
    // With gain 0.5 and pan 0.5, panning is 0.5 left and 1 right, so the host gets volumes 0.25
    // and 0.5.
    if (!callWithPath("playEffect", "(Ljava/lang/String;ZFFF)Z", path, static_cast<jboolean>(loop),
                      static_cast<jfloat>(rate), static_cast<jfloat>(volume * panning.left),
                      static_cast<jfloat>(volume * panning.right))) {
        if (unusable.insert(path).second) {
            warnLine(kLogTag, kLogAudioPlayFailed, "cannot play the sound " + escapeForLog(path));
        }
        return 0;
    }
    return ++lastEffectId;
}

} // namespace engine
