#pragma once

#include <string>

/// Crosses into the host application: one static Java method receives every call-out.
class InterfaceJNI {
public:
    InterfaceJNI() = delete;

    /// The host class (JNI form, with slashes) and its static method; a build setting.
    static constexpr const char* kHostClass = MINIGAMES_HOST_CLASS;
    static constexpr const char* kCallOutMethod = "callOut";
    static constexpr const char* kCallOutSignature = "(ILjava/lang/String;)V";

    /// Calls the host's callOut(id, json); dropped silently when the host has no such method.
    static void callOut(int id, const std::string& json);
};
