/*
 * Parses JSON text into a rapidjson document under a limit on nesting. The reader sends its events
 * to DepthLimitedHandler, which counts the open objects and arrays and passes the events on to the
 * document. The generator given to Populate runs the reader, then checks what follows the value,
 * and its answer decides whether the document takes the value.
 */
#include "utils/JsonUtil.h"

#include <cstdint>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

/// Passes SAX events on to a document and fails the parse once objects and arrays nest deeper than
/// maxDepth.
template <typename Handler> class DepthLimitedHandler {
public:
    DepthLimitedHandler(Handler& inner, unsigned limit) : target(inner), maxDepth(limit) {}

    bool Null() { return target.Null(); }
    bool Bool(bool b) { return target.Bool(b); }
    bool Int(int i) { return target.Int(i); }
    bool Uint(unsigned u) { return target.Uint(u); }
    bool Int64(int64_t i) { return target.Int64(i); }
    bool Uint64(uint64_t u) { return target.Uint64(u); }
    bool Double(double d) { return target.Double(d); }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool copy) {
        return target.RawNumber(str, length, copy);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return target.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return target.Key(str, length, copy); }
    // A refused object never reaches the document, because && stops at a false enter.
    bool StartObject() { return enter() && target.StartObject(); }
    bool EndObject(rapidjson::SizeType memberCount) {
        // Leaving a level gives it back, so siblings do not add up: "[[],[]]" reaches depth 2, not
        // 3.
        --depth;
        return target.EndObject(memberCount);
    }
    bool StartArray() { return enter() && target.StartArray(); }
    bool EndArray(rapidjson::SizeType elementCount) {
        --depth;
        return target.EndArray(elementCount);
    }

private:
    // The outermost object or array counts as 1. With maxDepth 2, "[[1]]" passes, while the third
    // bracket of "[[[1]]]" makes 3 <= 2 false, and that false ends the parse.
    bool enter() { return ++depth <= maxDepth; }

    Handler& target;
    unsigned maxDepth;
    unsigned depth = 0;
};

} // namespace

rapidjson::ParseResult JsonUtil::parseWithDepthLimit(std::string_view text, rapidjson::Document& document,
                                                     unsigned maxDepth) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kWhitespace = " \t\n\r";
    const size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    rapidjson::ParseResult result;
    auto generator = [&](rapidjson::Document& handler) {
        // A stream of the text's length: the reader takes a NUL for the end of what it reads, so
        // what follows the value is looked at here, to the real end.
        rapidjson::MemoryStream input(text.data() + start, text.size() - start);
        DepthLimitedHandler<rapidjson::Document> limited(handler, maxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseStopWhenDoneFlag>(input, limited);
        if (!result.IsError()) {
            // Tell counts from the start of the stream, so the skipped mark is added back. For a
            // byte order mark followed by "{} x", the value ends at offset 5 of text and the x is
            // reported at 6.
            const size_t end = start + input.Tell();
            const size_t trailing = text.find_first_not_of(kWhitespace, end);
            if (trailing != std::string_view::npos) {
                result.Set(rapidjson::kParseErrorDocumentRootNotSingular, trailing);
            }
        }
        // False also for trailing text, so a value that was already built complete is still not
        // taken.
        return !result.IsError();
    };
    document.Populate(generator);
    return result;
}
