#pragma once

#include <functional>
#include <string>

#if defined(__ANDROID__)
struct _JavaVM;
using JavaVM = _JavaVM;
#else
struct JavaVM_;
using JavaVM = JavaVM_;
#endif

namespace engine {

/// Calls from native code into the host: static Java methods through JNI when a Java VM is attached,
/// otherwise the desktop host's table of handlers.
class HostBridge {
public:
    using DesktopHandler = std::function<void(int id, const std::string& utf8Text)>;

    /// The only argument list supported: (int, String), returning void.
    static constexpr const char* kIntStringSignature = "(ILjava/lang/String;)V";

    /// Calls the static method className.methodName(id, text). className uses slashes
    /// ("org/minigames/host/HostActivity"); signature must be kIntStringSignature. The text goes over
    /// as real UTF-16, so characters outside the BMP arrive intact. A missing class, method or handler
    /// drops the call silently; an exception thrown by the method is logged and cleared. The class is
    /// the one cached at attachJavaVM, or found from the calling thread and cached then.
    /// With a VM, any thread may call: a thread the VM does not know is attached until it ends.
    static void callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, int id, const std::string& utf8Text);

    /// Routes later calls through JNI (from JNI_OnLoad, or a test that created a VM); null detaches.
    /// Called on a thread the VM knows (JNI_OnLoad's), it keeps global references to the host's
    /// classes found from there (Jni::cacheHostClasses), so that threads attached later, whose
    /// FindClass sees only the system class loader, reach them too. Logs and stays on the desktop
    /// table in a build without JNI.
    static void attachJavaVM(JavaVM* vm);
    static bool hasJavaVM();
    /// The attached VM, or null.
    static JavaVM* getJavaVM();

    /// Without a VM, calls to className.methodName go to handler (main thread only); an empty
    /// handler removes the entry.
    static void setDesktopHandler(const std::string& className, const std::string& methodName,
                                  DesktopHandler handler);
    static void clearDesktopHandlers();
};

} // namespace engine
