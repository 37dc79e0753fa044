#pragma once

#include <string_view>

#include <rapidjson/document.h>

/// JSON from outside (a server's reply, a level file) parsed without trusting its shape.
class JsonUtil {
public:
    JsonUtil() = delete;

    /// Parses text, which must be valid UTF-8 holding one JSON value, into document without
    /// recursion: objects and arrays nested deeper than maxDepth end the parse with
    /// kParseErrorTermination, so hostile text can exhaust neither the stack nor the memory of the
    /// document. After the value only JSON's whitespace (space, tab, line feed, carriage return) may
    /// follow, up to the end of text by its length: anything else, a NUL byte included, is
    /// kParseErrorDocumentRootNotSingular at its offset. A UTF-8 byte order mark at the start is
    /// skipped. On an error document is left empty.
    [[nodiscard]] static rapidjson::ParseResult
    parseWithDepthLimit(std::string_view text, rapidjson::Document& document, unsigned maxDepth);
};
