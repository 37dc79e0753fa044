#pragma once

#include <functional>
#include <string>

namespace engine {

/// Receives every written log line, without a trailing newline.
using LogSink = std::function<void(const std::string& line)>;

/// Replaces where log lines go (standard error by default); an empty sink restores the default.
void setLogSink(LogSink sink);

/// Log lines are written in debug builds; release builds write none unless this turns them on
/// (the desktop host does so for MINIGAMES_LOG=1).
void setLogEnabled(bool enabled);
bool isLogEnabled();

/// Writes "<tag>-<site>: <text>"; the games pass an empty tag and a fixed number per log site.
void logLine(const std::string& tag, int site, const std::string& text);

/// printf-style form of logLine with an empty tag.
void logf(int site, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace engine
