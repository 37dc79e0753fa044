// The JVM tests' stand-in for Android's liblog, loaded before the game library so that its NEEDED
// liblog is this one: what the library writes to the Android log is kept in memory (priority, tag,
// text, and whether it came from the thread the test marked as the main thread) and read from Java
// (org.minigames.test.AndroidLog). It is also copied to standard error, for a failing test's output.
#include <android/log.h>
#include <jni.h>
#include <pthread.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#define STAND_IN_EXPORT __attribute__((visibility("default")))

namespace {

struct Record {
    int priority;
    std::string tag;
    std::string text;
    bool onMainThread;
};

std::mutex recordsMutex;
std::vector<Record> records;
pthread_t mainThread{};
bool mainThreadMarked = false;

void keep(int priority, const char* tag, const char* text) {
    std::lock_guard<std::mutex> lock(recordsMutex);
    const bool onMain = mainThreadMarked && pthread_equal(pthread_self(), mainThread) != 0;
    records.push_back({priority, tag ? tag : "", text ? text : "", onMain});
    std::fprintf(stderr, "android log %d %s: %s\n", priority, tag ? tag : "", text ? text : "");
}

} // namespace

extern "C" STAND_IN_EXPORT int __android_log_write(int prio, const char* tag, const char* text) {
    keep(prio, tag, text);
    return 1;
}

extern "C" STAND_IN_EXPORT int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, ap);
    keep(prio, tag, text.data());
    return length;
}

extern "C" STAND_IN_EXPORT int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int length = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return length;
}

/// The calling thread is the game's main thread from now on.
extern "C" JNIEXPORT void JNICALL Java_org_minigames_test_AndroidLog_markMainThread(JNIEnv*, jclass) {
    std::lock_guard<std::mutex> lock(recordsMutex);
    mainThread = pthread_self();
    mainThreadMarked = true;
}

/// Every record so far as "PRIORITY TAG main|other TEXT", oldest first.
extern "C" JNIEXPORT jobjectArray JNICALL Java_org_minigames_test_AndroidLog_records(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(recordsMutex);
        for (const Record& record : records) {
            lines.push_back(std::to_string(record.priority) + " " + record.tag + " " +
                            (record.onMainThread ? "main" : "other") + " " + record.text);
        }
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; result && i < lines.size(); ++i) {
        // The engine's lines are ASCII (outside text is escaped), so modified UTF-8 is exact here.
        jstring line = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(result, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    return result;
}
