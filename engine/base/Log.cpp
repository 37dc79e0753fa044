/*
 * Builds lines of the form "tag-site: text" and hands each to the installed sink, or to the
 * platform's default output when none is set. Debug calls first pass a gate of two flags, one
 * switched directly and one that belongs to the current sink; warnings skip it. The printf-style
 * calls format their arguments, then join the same path.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine {
namespace {

bool debugTierByDefault() {
#ifdef NDEBUG
    const char* asked = std::getenv("MINIGAMES_LOG");
    return asked && std::strcmp(asked, "1") == 0;
#else
    return true;
#endif
}

bool debugEnabled = debugTierByDefault();
bool sinkWantsDebug = false;

// Built on first use, so a line logged during another file's static initialisation still finds a
// constructed sink.
LogSink& sink() {
    static LogSink instance;
    return instance;
}

enum class Tier { Debug, Warning };

// Where lines go without a sink: the phone drops standard error, so there it is the Android log.
void writeDefault(Tier tier, const std::string& line) {
#if defined(__ANDROID__)
    constexpr const char* kAndroidLogTag = "minigames";
    __android_log_write(tier == Tier::Warning ? ANDROID_LOG_WARN : ANDROID_LOG_DEBUG, kAndroidLogTag,
                        line.c_str());
#else
    static_cast<void>(tier);
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

void write(Tier tier, const std::string& tag, int site, const std::string& text) {
    std::string line = tag + "-" + std::to_string(site) + ": " + text;
    if (sink()) {
        sink()(line);
    } else {
        writeDefault(tier, line);
    }
}

std::string format(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // Measuring uses up a va_list, so it runs on the copy and leaves args for the real pass. An
    // encoding error gives a negative length and so an empty text.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // One more for the terminator: "abc" measures 3 and needs 4 bytes.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    return text;
}

} // namespace

void setLogSink(LogSink newSink, bool debugLines) {
    // Tested before the move below takes newSink's target; an empty sink clears the flag even when
    // debugLines is true.
    sinkWantsDebug = newSink && debugLines;
    sink() = std::move(newSink);
}

void setDebugLogEnabled(bool enabled) {
    debugEnabled = enabled;
}

bool isDebugLogEnabled() {
    return debugEnabled || sinkWantsDebug;
}

void logLine(const std::string& tag, int site, const std::string& text) {
    if (isDebugLogEnabled()) {
        write(Tier::Debug, tag, site, text);
    }
}

void logf(int site, const char* fmt, ...) {
    if (!isDebugLogEnabled()) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write(Tier::Debug, "", site, text);
}

void warnLine(const std::string& tag, int site, const std::string& text) {
    write(Tier::Warning, tag, site, text);
}

void warnf(int site, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = format(fmt, args);
    va_end(args);
    write(Tier::Warning, "", site, text);
}

std::string escapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed: 0xe9 would be negative and index before kHex. As unsigned it
        // gives \xe9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte > 0x7e) {
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xf];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace engine
