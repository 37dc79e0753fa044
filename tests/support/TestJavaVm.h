#pragma once

#include <jni.h>

#include <string>

/// The Java VM of a test process that calls Java in-process, created by the first call with
/// classPath as its class path; later calls get the same VM, whatever they pass (the JNI invocation
/// API cannot create a second one). Null when it cannot be created. The includer brings jni.h's
/// include path and links libjvm.
inline JavaVM* testJavaVm(const char* classPath) {
    static JavaVM* vm = [classPath] {
        std::string option = std::string("-Djava.class.path=") + classPath;
        JavaVMOption options[1];
        options[0].optionString = option.data();
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = 1;
        arguments.options = options;
        JavaVM* created = nullptr;
        JNIEnv* createdEnv = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&createdEnv), &arguments) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}
