#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine {

/// Decodes the UTF-8 code point at text[i] and advances i; a broken sequence gives U+FFFD.
char32_t nextCodePoint(const std::string& text, size_t& i);

/// One line of a laid-out text: the bytes [begin, end) and their width.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
};

/// Lays text out in lines, the way labels measure and draw it: a newline starts a line, and when
/// maxWidth is positive a word that would pass it starts one too (a word wider than that keeps a
/// line of its own; the spaces before a wrapped word are dropped). measure(begin, end) is the width
/// of text[begin, end) on one line; onLine(const TextLine&) hears each line in order. An empty text
/// has no line.
template <typename Measure, typename OnLine>
void forEachTextLine(const std::string& text, float maxWidth, Measure&& measure, OnLine&& onLine) {
    if (text.empty()) {
        return;
    }
    size_t paragraph = 0;
    while (paragraph <= text.size()) {
        size_t paragraphEnd = std::min(text.find('\n', paragraph), text.size());
        TextLine line{paragraph, paragraph, 0.0f};
        bool lineHasWord = false;
        size_t at = paragraph;
        while (at < paragraphEnd) {
            size_t wordBegin = std::min(text.find_first_not_of(' ', at), paragraphEnd);
            size_t wordEnd = std::min(text.find(' ', wordBegin), paragraphEnd);
            float spaces = measure(at, wordBegin);
            float word = measure(wordBegin, wordEnd);
            if (maxWidth > 0 && lineHasWord && line.width + spaces + word > maxWidth) {
                onLine(static_cast<const TextLine&>(line));
                line = {wordBegin, wordEnd, word};
            } else {
                line.width += spaces + word;
                line.end = wordEnd;
            }
            lineHasWord = lineHasWord || wordEnd > wordBegin;
            at = wordEnd;
        }
        onLine(static_cast<const TextLine&>(line));
        paragraph = paragraphEnd + 1;
    }
}

} // namespace engine
