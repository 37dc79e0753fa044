#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

#ifdef NDEBUG
bool logEnabled = false;
#else
bool logEnabled = true;
#endif

LogSink& sink() {
    static LogSink instance;
    return instance;
}

} // namespace

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

void setLogEnabled(bool enabled) { logEnabled = enabled; }

bool isLogEnabled() { return logEnabled; }

void logLine(const std::string& tag, int site, const std::string& text) {
    if (!logEnabled) {
        return;
    }
    std::string line = tag + "-" + std::to_string(site) + ": " + text;
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void logf(int site, const char* format, ...) {
    if (!logEnabled) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    logLine("", site, text);
}

} // namespace engine
