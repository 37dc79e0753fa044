#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The lines of a text from outside (a recording, an input script), from a regular file or from
/// memory, one at a time: a line longer than kMaxLineBytes or a file larger than kMaxFileBytes ends
/// the reading with an error, so neither one huge line nor an endless file is ever held whole. A
/// line ends at "\n" or "\r\n".
class LineReader {
public:
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxFileBytes = 64 * 1024 * 1024;
    /// The most of outside text a message quotes.
    static constexpr size_t kMaxQuotedBytes = 40;

    /// Lines of text, named name in the messages.
    static LineReader fromText(std::string_view text, std::string name);
    /// Lines of the regular file at path; nothing, with why ("not a regular file", or the system's
    /// reason), for anything else. A FIFO or a device is told apart without waiting on it.
    static std::optional<LineReader> open(const std::string& path, std::string& error);

    LineReader(LineReader&& other) noexcept;
    LineReader& operator=(LineReader&& other) noexcept;
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    /// The next line, without its end; false at the end of the text, or on an error (getError()).
    bool next(std::string& line);
    /// The number of the line next() gave last, from 1.
    int getLineNumber() const { return lineNumber; }
    /// The path or the name the lines come from.
    const std::string& getName() const { return name; }
    /// "name:N: why" once a line or the file was over its cap or could not be read; else empty.
    const std::string& getError() const { return error; }

    /// text in quotes for a message: at most kMaxQuotedBytes of it, every byte outside printable
    /// ASCII escaped, "..." after the quotes when it was cut.
    static std::string quote(std::string_view text);

private:
    LineReader(int fd, std::string name);
    /// Reads more of the file into the buffer; false at its end or on an error.
    bool fill();
    void fail(const std::string& why);

    int fd = -1;
    std::string name;
    std::string buffer;
    size_t position = 0;
    size_t totalRead = 0;
    int lineNumber = 0;
    bool atEnd = false;
    std::string error;
};
