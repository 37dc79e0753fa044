/*
 * Delivers an id and a text from native code to the host, by a static Java call when a VM is
 * attached and otherwise through a table of handlers keyed by class and method name. attachJavaVM
 * decides the route for later calls by storing the VM that each call loads.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

#include <atomic>
#include <cassert>
#include <map>
#include <utility>

#if defined(MINIGAMES_HAVE_JNI)
#include "engine/host/Jni.h"
#endif

namespace engine {
namespace {

// Atomic because calls may come from other threads than the one that attaches the VM.
std::atomic<JavaVM*> attachedVM{nullptr};

// Built on first use, so it is ready even for a static initialiser elsewhere. The table has no
// lock.
std::map<std::pair<std::string, std::string>, HostBridge::DesktopHandler>& desktopHandlers() {
    static std::map<std::pair<std::string, std::string>, HostBridge::DesktopHandler> handlers;
    return handlers;
}

#if defined(MINIGAMES_HAVE_JNI)

void callJava(const std::string& className, const std::string& methodName, const std::string& signature,
              int id, const std::string& utf8Text) {
    JNIEnv* env = Jni::environment();
    if (!env) {
        return;
    }
    jclass hostClass = Jni::hostClass(env, className);
    if (!hostClass) {
        return;
    }
    jmethodID method = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str());
    if (!method) {
        // A failed lookup leaves a Java exception pending, which would make most later JNI calls
        // on this thread invalid.
        env->ExceptionClear();
        return;
    }
    jstring string = Jni::newString(env, utf8Text);
    if (!string) {
        return;
    }
    env->CallStaticVoidMethod(hostClass, method, static_cast<jint>(id), string);
    Jni::clearException(env, className + "." + methodName);
    // A natively attached thread has no Java frame to return to, so its local references would
    // pile up until it detaches.
    env->DeleteLocalRef(string);
}

#endif

} // namespace

void HostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                      const std::string& signature, int id, const std::string& utf8Text) {
    assert(signature == kIntStringSignature &&
           "callStaticVoidMethod passes (int, String): use HostBridge::kIntStringSignature");
#if defined(MINIGAMES_HAVE_JNI)
    // With a VM attached a failed call is dropped; it does not fall back to the desktop handlers.
    if (attachedVM.load()) {
        callJava(className, methodName, signature, id, utf8Text);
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
    // The cached classes belong to the previous VM, so they are forgotten before another takes its
    // place. GetEnv fails on a thread that VM does not know, and null is passed then.
    if (JavaVM* previous = attachedVM.load()) {
        JNIEnv* env = nullptr;
        Jni::forgetClasses(
            previous->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr);
    }
    attachedVM.store(vm);
    JNIEnv* env = nullptr;
    // Caching needs an environment for this very thread; without one the VM is still stored, and
    // only the caching is skipped.
    if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        Jni::cacheHostClasses(env);
    }
#else
    if (vm) {
        logLine("host", kLogHostNoJni, "built without JNI; host calls go to the desktop handlers");
    }
#endif
}

bool HostBridge::hasJavaVM() {
    return attachedVM.load() != nullptr;
}

JavaVM* HostBridge::getJavaVM() {
    return attachedVM.load();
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
