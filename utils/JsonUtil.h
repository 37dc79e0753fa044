#pragma once

#include <string_view>

#include <rapidjson/document.h>

/// JSON from outside (a server's reply, a level file) parsed without trusting its shape.
class JsonUtil {
public:
    JsonUtil() = delete;

    /// Parses text, which must be valid UTF-8, into document without recursion: objects and arrays
    /// nested deeper than maxDepth end the parse with kParseErrorTermination, so hostile text can
    /// exhaust neither the stack nor the memory of the document. On an error document is left empty.
    [[nodiscard]] static rapidjson::ParseResult
    parseWithDepthLimit(std::string_view text, rapidjson::Document& document, unsigned maxDepth);
};
