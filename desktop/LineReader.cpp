/*
 * Splits a file or a text in memory into lines under fixed size limits. next() searches the buffer
 * for a line end and calls fill() for another chunk when there is none; text from memory is put in
 * the buffer up front with atEnd set, so fill() reads nothing. A failure goes through fail(),
 * which stores the message and empties the buffer, and from then on next() returns false.
 */
#include "desktop/LineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace {

// next() refuses an unfinished line over 4096 bytes before it calls fill(), so for a file the
// buffer holds at most 4096 + 65536 = 69632 bytes.
constexpr size_t kReadChunk = 64 * 1024;

} // namespace

LineReader::LineReader(int file, std::string label) : fd(file), name(std::move(label)) {}

// The source's fd becomes -1, so its destructor closes nothing.
LineReader::LineReader(LineReader&& other) noexcept
    : fd(std::exchange(other.fd, -1)), name(std::move(other.name)), buffer(std::move(other.buffer)),
      position(other.position), totalRead(other.totalRead), lineNumber(other.lineNumber), atEnd(other.atEnd),
      error(std::move(other.error)) {}

LineReader& LineReader::operator=(LineReader&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = std::exchange(other.fd, -1);
        name = std::move(other.name);
        buffer = std::move(other.buffer);
        position = other.position;
        totalRead = other.totalRead;
        lineNumber = other.lineNumber;
        atEnd = other.atEnd;
        error = std::move(other.error);
    }
    return *this;
}

LineReader::~LineReader() {
    if (fd >= 0) {
        ::close(fd);
    }
}

LineReader LineReader::fromText(std::string_view text, std::string name) {
    LineReader reader(-1, std::move(name));
    reader.buffer.assign(text.substr(0, kMaxFileBytes + 1));
    reader.totalRead = reader.buffer.size();
    reader.atEnd = true;
    if (text.size() > kMaxFileBytes) {
        reader.fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    return reader;
}

std::optional<LineReader> LineReader::open(const std::string& path, std::string& error) {
    // Without O_NONBLOCK a FIFO would wait for a writer here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return std::nullopt;
    }
    LineReader reader(fd, path);
    if (static_cast<uintmax_t>(info.st_size) > kMaxFileBytes) {
        reader.fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    return reader;
}

// Keeps the first message if called again. The line number is added only once a line has been
// counted, so a file found too large in open() gives "name: why".
void LineReader::fail(const std::string& why) {
    if (error.empty()) {
        error = name + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) + ": " + why;
    }
    atEnd = true;
    buffer.clear();
    position = 0;
}

bool LineReader::fill() {
    if (atEnd || fd < 0) {
        return false;
    }
    // Keep only what is left of the current line.
    buffer.erase(0, position);
    position = 0;
    const size_t start = buffer.size();
    buffer.resize(start + kReadChunk);
    ssize_t count = 0;
    // A signal can interrupt read before any data arrives; that is no failure, so the call is
    // repeated.
    do {
        count = ::read(fd, buffer.data() + start, kReadChunk);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        buffer.resize(start);
        fail(std::string("cannot read: ") + std::strerror(errno));
        return false;
    }
    buffer.resize(start + static_cast<size_t>(count));
    totalRead += static_cast<size_t>(count);
    if (count == 0) {
        atEnd = true;
        return false;
    }
    // open() checked the size once, but the file may have grown since, so the bytes really read
    // are counted too.
    if (totalRead > kMaxFileBytes) {
        fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return false;
    }
    return true;
}

bool LineReader::next(std::string& line) {
    if (!error.empty()) {
        return false;
    }
    for (;;) {
        const size_t end = buffer.find('\n', position);
        const size_t length = (end == std::string::npos ? buffer.size() : end) - position;
        // Also tested while the line end is still out of sight, so a huge line is stopped without
        // reading on to its end. lineNumber goes up first so that the message names this line and
        // not the one before.
        if (length > kMaxLineBytes) {
            ++lineNumber;
            fail("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            return false;
        }
        // Goes on with a full line, or with the rest of the buffer when fill() met the end without
        // an error. For "a\nb" the first call gives a, the second finds no line end and gives b,
        // and the third returns false.
        if (end != std::string::npos || (!fill() && error.empty())) {
            if (end == std::string::npos && position >= buffer.size()) {
                return false; // the end, after a last line that ended in "\n"
            }
            const size_t stop = end == std::string::npos ? buffer.size() : end;
            line.assign(buffer, position, stop - position);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            position = end == std::string::npos ? buffer.size() : end + 1;
            ++lineNumber;
            return true;
        }
        if (!error.empty()) {
            return false;
        }
    }
}

std::string LineReader::quote(std::string_view text) {
    // The cut comes before the escaping, so no escape sequence is split, though the result can be
    // longer than the limit.
    const bool cut = text.size() > kMaxQuotedBytes;
    return "\"" + engine::escapeForLog(std::string(text.substr(0, kMaxQuotedBytes))) + "\"" +
           (cut ? "..." : "");
}
