/*
 * Calls Java from C++ through HostBridge in a real Java VM and checks what a Java recorder class
 * noted down. The VM is shared by the whole suite, while SetUp attaches the bridge to it and looks
 * up the recorder for each test. A test sends its call through the bridge, then reads the
 * recorder's static fields back with plain JNI. Those fields keep their values from test to test,
 * so calls are counted against a number read beforehand.
 */
#include "engine/host/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/host/Jni.h"
#include "tests/support/TestJavaVm.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <thread>
#include <vector>

using engine::HostBridge;

namespace {

// The name with slashes, as FindClass and the bridge take it. ClassLoader.loadClass wants dots
// instead, so isolatedRecorder() spells the name out again.
constexpr const char* kRecorder = "org/minigames/hosttest/CallRecorder";

class HostBridgeJvmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { javaVM = testJavaVm(HOST_TEST_CLASS_PATH); }

    void SetUp() override {
        ASSERT_NE(javaVM, nullptr) << "JNI_CreateJavaVM failed";
        // GetEnv answers JNI_OK only on a thread attached to the VM. The env it gives is valid on
        // this thread alone, so the worker threads below go through the bridge and never touch it.
        ASSERT_EQ(javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        HostBridge::attachJavaVM(javaVM);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        recorder = env->FindClass(kRecorder);
        ASSERT_NE(recorder, nullptr);
    }

    void TearDown() override {
        // No Java method returns here to release local references, so the class reference is given
        // back by hand.
        env->DeleteLocalRef(recorder);
        HostBridge::attachJavaVM(nullptr);
        engine::setLogSink({});
    }

    // Static, so that the thread lambdas below can call it without capturing the fixture.
    static void call(const char* className, const char* method, int id, const std::string& text) {
        HostBridge::callStaticVoidMethod(className, method, HostBridge::kIntStringSignature, id, text);
    }

    // Reads a static int field ("I" in JNI's signatures) of the recorder, or of another class when
    // one is given. The field must exist: a failed lookup leaves an exception pending.
    int intField(const char* name, jclass of = nullptr) {
        jclass cls = of ? of : recorder;
        return env->GetStaticIntField(cls, env->GetStaticFieldID(cls, name, "I"));
    }

    /// Another copy of the recorder class, from a class loader of its own that the system class
    /// loader knows nothing of (as an app's classes are on Android).
    jclass isolatedRecorder() {
        // In Java this would be new URLClassLoader(new URL[] {new File(path).toURI().toURL()},
        // null).loadClass(name).
        jclass fileClass = env->FindClass("java/io/File");
        jobject file =
            env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                           env->NewStringUTF(HOST_TEST_CLASS_PATH));
        // toURI ends the path of an existing directory with a slash, by which URLClassLoader tells
        // a directory from a jar.
        jobject uri = env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
        jobject url = env->CallObjectMethod(
            uri, env->GetMethodID(env->FindClass("java/net/URI"), "toURL", "()Ljava/net/URL;"));
        jobjectArray urls = env->NewObjectArray(1, env->FindClass("java/net/URL"), url);
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        // With a null parent the loader asks only the bootstrap loader before its own URLs. With
        // the system loader as parent it would hand back the class the fixture already has.
        jobject loader = env->NewObject(
            loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"),
            urls, nullptr);
        auto isolated = static_cast<jclass>(env->CallObjectMethod(
            loader, env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
            env->NewStringUTF("org.minigames.hosttest.CallRecorder")));
        EXPECT_FALSE(env->ExceptionCheck());
        return isolated;
    }

    std::string codePoints() {
        jfieldID field = env->GetStaticFieldID(recorder, "lastCodePoints", "Ljava/lang/String;");
        auto value = static_cast<jstring>(env->GetStaticObjectField(recorder, field));
        // The characters must be copied before they are released. The text holds only hex digits
        // and spaces, so JNI's modified UTF-8 is the same as ASCII here.
        const char* chars = env->GetStringUTFChars(value, nullptr);
        std::string text(chars);
        env->ReleaseStringUTFChars(value, chars);
        env->DeleteLocalRef(value);
        return text;
    }

    static inline JavaVM* javaVM = nullptr;
    JNIEnv* env = nullptr;
    jclass recorder = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(HostBridgeJvmTest, TextArrivesInJavaCodePointForCodePoint) {
    struct Case {
        const char* name;
        std::string utf8;
        const char* codePoints;
    };
    // Expected values are code points in hex. The bytes F0 9F 98 80 are the one code point 1f600,
    // though Java stores it as two chars. The embedded zero needs the explicit length 3, as a
    // string made from the bare literal would end at the zero. The invalid byte FF must arrive as
    // the replacement character fffd, with its neighbours intact.
    const Case cases[] = {
        {"ASCII", "{\"params\":[0]}", "7b 22 70 61 72 61 6d 73 22 3a 5b 30 5d 7d"},
        {"quotes and a backslash", "\"\\'", "22 5c 27"},
        {"non-ASCII", "\xC3\xA9\xE2\x82\xAC", "e9 20ac"},
        {"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", "1f600 1f389"},
        {"embedded zero", std::string("a\0b", 3), "61 0 62"},
        {"invalid UTF-8",
         "a\xFF"
         "b",
         "61 fffd 62"},
        {"empty", "", ""},
    };
    int id = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int before = intField("calls");
        call(kRecorder, "callOut", ++id, test.utf8);
        // Fatal, because the field reads below may not be made with an exception pending.
        ASSERT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(intField("calls"), before + 1);
        EXPECT_EQ(intField("lastId"), id);
        EXPECT_EQ(codePoints(), test.codePoints);
    }
}

TEST_F(HostBridgeJvmTest, MissingClassOrMethodIsDroppedSilently) {
    struct Case {
        const char* className;
        const char* method;
    };
    const Case cases[] = {
        {"org/minigames/hosttest/NoSuchClass", "callOut"},
        {kRecorder, "noSuchMethod"},
    };
    int before = intField("calls");
    for (const Case& test : cases) {
        call(test.className, test.method, 1, "x");
        EXPECT_FALSE(env->ExceptionCheck()) << test.className << "." << test.method;
    }
    EXPECT_EQ(intField("calls"), before);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    // A call that does arrive shows that the failed lookups left the bridge usable.
    call(kRecorder, "callOut", 5, "after");
    EXPECT_EQ(intField("calls"), before + 1);
}

TEST_F(HostBridgeJvmTest, ExceptionThrownByTheHostIsLoggedAndCleared) {
    call(kRecorder, "explode", 7, "x");
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("boom 7"), std::string::npos) << logLines[0];
}

TEST_F(HostBridgeJvmTest, ANativeThreadIsAttachedForTheCall) {
    int before = intField("calls");
    std::thread worker([] { call(kRecorder, "callOut", 9, "\xF0\x9F\x98\x80"); });
    // After the join the Java call has finished, so its fields can be read from this thread.
    worker.join();
    EXPECT_EQ(intField("calls"), before + 1);
    EXPECT_EQ(codePoints(), "1f600");
}

TEST_F(HostBridgeJvmTest, ANativeThreadReachesTheCachedClassNotTheSystemLoadersOne) {
    jclass isolated = isolatedRecorder();
    ASSERT_NE(isolated, nullptr);
    ASSERT_FALSE(env->IsSameObject(isolated, recorder)) << "the copy must be another class";
    // On a native thread FindClass would search the system class loader and find the fixture's
    // recorder. Only the cache can lead the call to the isolated copy.
    engine::Jni::cacheClass(env, kRecorder, isolated);
    int systemCalls = intField("calls");
    std::thread worker([] { call(kRecorder, "callOut", 4, "x"); });
    worker.join();
    // A freshly loaded class has static fields of its own, so its count starts from 0.
    EXPECT_EQ(intField("calls", isolated), 1);
    EXPECT_EQ(intField("calls"), systemCalls) << "the system class loader's class was called";
    // Otherwise later tests would go on calling the isolated copy while reading the fixture's
    // class.
    engine::Jni::forgetClasses(env);
}

TEST_F(HostBridgeJvmTest, DesktopHandlersAreNotUsedWhileAVmIsAttached) {
    int desktopCalls = 0;
    HostBridge::setDesktopHandler(kRecorder, "callOut", [&](int, const std::string&) { ++desktopCalls; });
    call(kRecorder, "callOut", 1, "x");
    // The handler holds a reference to desktopCalls, so it must be gone before this function
    // returns.
    HostBridge::clearDesktopHandlers();
    EXPECT_EQ(desktopCalls, 0);
}

} // namespace
