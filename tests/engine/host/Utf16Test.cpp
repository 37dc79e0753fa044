/*
 * Holds the conversions between UTF-8 and UTF-16, one test for each direction, to tables of input
 * and exact output. Valid text keeps every character, embedded zeros included. Broken input gives
 * U+FFFD where it is broken, and the text around it survives.
 */
#include "engine/host/Utf16.h"

#include <gtest/gtest.h>

// A valid start that breaks off is replaced as a whole: E2 82 gives one U+FFFD. Bytes that cannot
// begin or continue a valid sequence are replaced one by one: A0 may not follow ED, so ED A0 80
// gives three.
TEST(Utf16Test, ConvertsValidTextAndReplacesEachInvalidSubsequenceOnce) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\x80b"
    // would be read as one escape.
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

TEST(Utf16Test, FromUtf16KeepsEveryCharacterAndReplacesUnpairedSurrogates) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00. In the wrong order the two halves form no pair, so each becomes EF BF BD,
    // which is U+FFFD.
    const Case cases[] = {
        {"ASCII", u"/data/settings", "/data/settings"},
        {"two and three bytes", u"Gr\u00FC\u00DFe \u20AC",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},
        {"outside the BMP", std::u16string{u'/', 0xD83D, 0xDE00, u'!'}, "/\xF0\x9F\x98\x80!"},
        {"embedded zero", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"lone high surrogate", std::u16string{0xD83D, u'a'},
         "\xEF\xBF\xBD"
         "a"},
        {"lone low surrogate at the end", std::u16string{u'a', 0xDE00}, "a\xEF\xBF\xBD"},
        {"pair in the wrong order", std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8);
    }
}
