#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Receives every written log line, without a trailing newline.
using LogSink = std::function<void(const std::string& line)>;

/// Replaces where log lines go (by default standard error, or on Android the Android log with the tag
/// "minigames": warnings at the warning priority, the debug tier at the debug one); an empty sink
/// restores the default.
/// A sink set with debugLines also receives the debug tier, whatever the build type, until the next
/// call: a test that looks for a debug line asks for it this way.
void setLogSink(LogSink sink, bool debugLines = false);

/// The debug tier is on in debug builds and when the environment holds MINIGAMES_LOG=1 at start-up;
/// this turns it on or off from now on. The warning tier is always on.
void setDebugLogEnabled(bool enabled);
bool isDebugLogEnabled();

/// Debug tier: writes "<tag>-<site>: <text>"; the games pass an empty tag and a fixed number per
/// log site.
void logLine(const std::string& tag, int site, const std::string& text);

/// printf-style form of logLine with an empty tag.
void logf(int site, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Warning tier, in every build: bad data or a failing outside world (a file unreadable or
/// refused, a missing asset, a failed request). Same line form as logLine.
void warnLine(const std::string& tag, int site, const std::string& text);

/// printf-style form of warnLine with an empty tag.
void warnf(int site, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// Text from outside made safe for a log line: every byte outside printable ASCII becomes \xHH and a
/// backslash becomes \\, so a hostile body can neither break the line nor drive a terminal.
std::string escapeForLog(std::string_view text);

} // namespace engine
