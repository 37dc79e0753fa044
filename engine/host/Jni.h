#pragma once

#include <jni.h>

#include <string>

namespace engine {

/// What the engine's calls into the host's Java code share (the host bridge, the audio player, the
/// phone's HTTP client): the JNI environment of the calling thread, the host's classes kept as
/// global references, Java exceptions turned into log lines, and strings in real UTF-16. Only in
/// builds with a jni.h; every call needs the Java VM that HostBridge::attachJavaVM was given.
class Jni {
public:
    /// The classes of the host that the engine calls, besides the call-out class
    /// (MINIGAMES_HOST_CLASS). Slashes, as FindClass takes them.
    static constexpr const char* kHostAudioClass = "org/minigames/host/HostAudio";
    static constexpr const char* kHostHttpClass = "org/minigames/host/HostHttp";

    /// The JNI environment of the calling thread; a thread the VM does not know is attached until it
    /// ends. Null, with a log line, when no VM is attached or the thread cannot be attached.
    static JNIEnv* environment();

    /// Keeps a global reference to each host class, found in the calling context. Called from
    /// JNI_OnLoad, that context is the class loader of the class that loaded the library, which a
    /// thread attached from native code would not see (its FindClass asks the system class loader).
    /// A class that is not there is left out.
    static void cacheHostClasses(JNIEnv* env);
    /// Keeps a global reference to cls as the class named className, for every later hostClass().
    static void cacheClass(JNIEnv* env, const std::string& className, jclass cls);
    /// The class named className: the cached global reference, or one made now from FindClass in
    /// the calling context and cached. Null, with nothing pending, when there is no such class. The
    /// caller never deletes it.
    static jclass hostClass(JNIEnv* env, const std::string& className);
    /// Deletes the cached references (the VM is going, or another comes).
    static void forgetClasses(JNIEnv* env);

    /// True when a Java exception is pending: it is logged as thrown by where, and cleared.
    static bool clearException(JNIEnv* env, const std::string& where);
    /// utf8 as a new local string in real UTF-16 (NewStringUTF takes modified UTF-8, which mangles
    /// characters outside the BMP); null, the exception logged and cleared, when the VM cannot make it.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    /// text as UTF-8, from its real UTF-16 (GetStringUTFChars gives modified UTF-8); empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
};

} // namespace engine
