#include "engine/host/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16Test, ConvertsValidTextAndReplacesEachInvalidSubsequenceOnce) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ASCII and quotes", "{\"params\":[\"a\\\"b\"]}", u"{\"params\":[\"a\\\"b\"]}"},
        {"two and three bytes",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         u"Gr\u00FC\u00DFe \u20AC"},
        {"outside the BMP", "\xF0\x9F\x98\x80!", std::u16string{0xD83D, 0xDE00, u'!'}},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::u16string{0xDBFF, 0xDFFF}},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"cut off at the end", "a\xE2\x82", u"a\uFFFD"},
        {"cut off before ASCII",
         "\xE2\x82"
         "A",
         u"\uFFFDA"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xF5\xFF", u"\uFFFD\uFFFD"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(test.utf8), test.utf16) << test.name;
    }
}
