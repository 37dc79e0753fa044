/*
 * Gives engine code the JNI environment of the calling thread, keeps host classes as global
 * references, and converts Java strings and exceptions. environment() usually comes first, since
 * the other calls work on a JNIEnv. Class lookups share one mutex-guarded map, which
 * cacheHostClasses() fills ahead of use and hostClass() fills on demand, both through
 * cacheClass(). A JNI call that fails here has its exception cleared before control returns, so
 * the caller can go on using JNI.
 */
#include "engine/host/Jni.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/host/Utf16.h"

#include <map>
#include <mutex>
#include <pthread.h>

namespace engine {
namespace {

constexpr const char* kLogTag = "host";

// Detaches, when its thread ends, a thread that was attached here: the key's value is the VM. A
// key with a destructor, as JNI asks of native threads, rather than a thread_local: that would
// bring the loader's thread-local storage, which the phone's older releases lack.
pthread_key_t attachmentKey() {
    // Static initialisation runs once even when threads race here, so the process has a single
    // key.
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, [](void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); });
        return created;
    }();
    return key;
}

struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes; // global references
};

ClassCache& classCache() {
    // Never destroyed: a thread may still look a class up while the process exits.
    static auto* cache = new ClassCache();
    return *cache;
}

std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    auto description = toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
    // Also catches a failed FindClass or GetMethodID, which leave an exception pending just as a
    // throwing toString() does. It is cleared directly because clearException() would call back
    // into this function.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (description) {
        text = Jni::toUtf8(env, description);
    }
    env->DeleteLocalRef(description);
    env->DeleteLocalRef(objectClass);
    return text;
}

} // namespace

JNIEnv* Jni::environment() {
    JavaVM* vm = HostBridge::getJavaVM();
    if (!vm) {
        warnLine(kLogTag, kLogHostNoEnvironment, "no Java VM attached");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // Succeeds for threads the VM already knows; they return without setting the key, so they are
    // never detached from here.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
#if defined(__ANDROID__)
    // Android's jni.h takes a JNIEnv** here, the desktop one a void**. Any status but
    // JNI_EDETACHED passes through as a failure.
    status = status == JNI_EDETACHED ? vm->AttachCurrentThread(&env, nullptr) : status;
#else
    status =
        status == JNI_EDETACHED ? vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) : status;
#endif
    if (status != JNI_OK) {
        warnLine(kLogTag, kLogHostNoEnvironment,
                 "no JNI environment for this thread (" + std::to_string(status) + ")");
        return nullptr;
    }
    // A non-null value is what makes the key's destructor run at thread exit.
    pthread_setspecific(attachmentKey(), vm);
    return env;
}

void Jni::cacheHostClasses(JNIEnv* env) {
    for (const char* name : {MINIGAMES_HOST_CLASS, kHostAudioClass, kHostHttpClass}) {
        if (jclass found = env->FindClass(name)) {
            cacheClass(env, name, found);
            env->DeleteLocalRef(found);
        } else {
            // The failed lookup leaves an exception pending, which must go before the next
            // FindClass.
            env->ExceptionClear();
            logLine(kLogTag, kLogHostClassMissing, std::string("no host class ") + name);
        }
    }
}

void Jni::cacheClass(JNIEnv* env, const std::string& className, jclass cls) {
    auto global = static_cast<jclass>(env->NewGlobalRef(cls));
    if (!global) {
        clearException(env, "NewGlobalRef");
        return;
    }
    ClassCache& cache = classCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // A new name gets a null slot, so only a repeated name has an old reference to delete.
    jclass& slot = cache.classes[className];
    if (slot) {
        env->DeleteGlobalRef(slot);
    }
    slot = global;
}

jclass Jni::hostClass(JNIEnv* env, const std::string& className) {
    {
        // This scope releases the lock before cacheClass() below, which takes the same
        // non-recursive mutex.
        ClassCache& cache = classCache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (auto found = cache.classes.find(className); found != cache.classes.end()) {
            return found->second;
        }
    }
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    cacheClass(env, className, local);
    env->DeleteLocalRef(local);
    ClassCache& cache = classCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Finds nothing when cacheClass() could not make the global reference; the result is then
    // null.
    auto found = cache.classes.find(className);
    return found != cache.classes.end() ? found->second : nullptr;
}

void Jni::forgetClasses(JNIEnv* env) {
    ClassCache& cache = classCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    for (auto& [name, cls] : cache.classes) {
        // Without an environment the references cannot be deleted, but the names are still
        // dropped.
        if (env) {
            env->DeleteGlobalRef(cls);
        }
    }
    cache.classes.clear();
}

bool Jni::clearException(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable error = env->ExceptionOccurred();
    // Must precede describe(), whose JNI calls are not allowed while an exception is pending.
    env->ExceptionClear();
    warnLine(kLogTag, kLogHostJavaException, where + " threw " + describe(env, error));
    env->DeleteLocalRef(error);
    return true;
}

jstring Jni::newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    // The length counts UTF-16 units: U+1F600 is four bytes in UTF-8 but two units here.
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!string) {
        clearException(env, "NewString");
    }
    return string;
}

std::string Jni::toUtf8(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return {};
    }
    // The length is passed because GetStringChars does not promise a terminating zero.
    std::string result = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                                         static_cast<size_t>(env->GetStringLength(text))));
    env->ReleaseStringChars(text, chars);
    return result;
}

} // namespace engine
