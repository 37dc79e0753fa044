/*
 * Carries a call from native code to a static Java method when a VM is attached, and otherwise to
 * a handler in a process-wide table keyed by class and method name. On the JNI path the thread
 * first gets an environment, then the class, the method and the string are obtained in turn, and a
 * step that fails clears the pending exception before giving up. The VM pointer is atomic, while
 * the handler table has no lock.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

#include <atomic>
#include <cassert>
#include <map>
#include <utility>

#if defined(MINIGAMES_HAVE_JNI)
#include "engine/host/Utf16.h"

#include <jni.h>
#endif

namespace engine {
namespace {

constexpr const char* kLogTag = "host";

std::atomic<JavaVM*> attachedVM{nullptr};

// The table is built on first use, so a handler can be registered even while other files' static
// objects are being initialised.
std::map<std::pair<std::string, std::string>, HostBridge::DesktopHandler>& desktopHandlers() {
    static std::map<std::pair<std::string, std::string>, HostBridge::DesktopHandler> handlers;
    return handlers;
}

#if defined(MINIGAMES_HAVE_JNI)

// Detaches, when its thread ends, a thread that this bridge attached to the VM.
struct ThreadAttachment {
    // Stays null on a thread that the VM already knew, so the destructor leaves that thread
    // attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment threadAttachment;

JNIEnv* environmentOfThisThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // Only JNI_EDETACHED leads to an attach; another failure status falls through to the warning
    // below.
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // forms.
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
    // Reached only when this call did the attaching. Later calls on the thread succeed in GetEnv
    // and return early.
    threadAttachment.vm = vm;
    return env;
}

// Needs the exception to be cleared already, because FindClass and the other calls here must not
// run while one is pending.
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    auto description = toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
    // toString() can itself throw, and a failed lookup leaves an exception too; both are cleared
    // and the placeholder text is returned.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (description) {
        if (const char* chars = env->GetStringUTFChars(description, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(description, chars);
        }
    }
    env->DeleteLocalRef(description);
    env->DeleteLocalRef(objectClass);
    return text;
}

void logAndClearException(JNIEnv* env, const std::string& where) {
    // The reference is taken before the clear, since ExceptionOccurred gives null afterwards, and
    // the clear comes before describe, which makes further JNI calls.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    warnLine(kLogTag, kLogHostJavaException, where + " threw " + describe(env, error));
    env->DeleteLocalRef(error);
}

void callJava(JavaVM* vm, const std::string& className, const std::string& methodName,
              const std::string& signature, int id, const std::string& utf8Text) {
    JNIEnv* env = environmentOfThisThread(vm);
    if (!env) {
        return;
    }
    jclass hostClass = env->FindClass(className.c_str());
    if (!hostClass) {
        // A failed lookup leaves a Java exception pending, which would upset the thread's next JNI
        // call.
        env->ExceptionClear();
        return;
    }
    jmethodID method = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str());
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(hostClass);
        return;
    }
    // NewStringUTF expects modified UTF-8, which would mangle characters outside the BMP.
    std::u16string text = utf8ToUtf16(utf8Text);
    // The length is passed explicitly, so a zero character inside the text does not cut it short.
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!string) {
        logAndClearException(env, "NewString");
        env->DeleteLocalRef(hostClass);
        return;
    }
    env->CallStaticVoidMethod(hostClass, method, static_cast<jint>(id), string);
    if (env->ExceptionCheck()) {
        logAndClearException(env, className + "." + methodName);
    }
    // A native thread that stays attached has no return to Java that would free its local
    // references, so they are deleted here to keep repeated calls from piling them up.
    env->DeleteLocalRef(string);
    env->DeleteLocalRef(hostClass);
}

#endif

} // namespace

void HostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, int id, const std::string& utf8Text) {
    // The JNI call passes exactly a jint and a jstring as variable arguments; a method with
    // another signature would misread them.
    assert(signature == kIntStringSignature &&
           "callStaticVoidMethod passes (int, String): use HostBridge::kIntStringSignature");
#if defined(MINIGAMES_HAVE_JNI)
    // Loaded once, so a detach between the test and the call cannot turn the pointer null. With a
    // VM present the desktop table is not consulted, even if the Java method is missing.
    if (JavaVM* vm = attachedVM.load()) {
        callJava(vm, className, methodName, signature, id, utf8Text);
        return;
    }
#endif
    auto found = desktopHandlers().find({className, methodName});
    if (found == desktopHandlers().end()) {
        return;
    }
    // A copy: the handler may replace itself while it runs.
    DesktopHandler handler = found->second;
    handler(id, utf8Text);
}

void HostBridge::attachJavaVM(JavaVM* vm) {
#if defined(MINIGAMES_HAVE_JNI)
    attachedVM.store(vm);
#else
    if (vm) {
        logLine(kLogTag, kLogHostNoJni, "built without JNI; host calls go to the desktop handlers");
    }
#endif
}

bool HostBridge::hasJavaVM() {
    return attachedVM.load() != nullptr;
}

void HostBridge::setDesktopHandler(const std::string& className, const std::string& methodName,
                                   DesktopHandler handler) {
    if (handler) {
        desktopHandlers()[{className, methodName}] = std::move(handler);
    } else {
        desktopHandlers().erase({className, methodName});
    }
}

void HostBridge::clearDesktopHandlers() {
    desktopHandlers().clear();
}

} // namespace engine
