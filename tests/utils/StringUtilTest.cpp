/*
 * Pins down the text helpers of StringUtil: number conversion in both directions, number, money
 * and time formats, trimming, cutting and replacing. Most tests run a table of inputs and expected
 * results through one loop, and the failure message names the input, so a new edge case is one
 * more row. Several rows fix behaviour at the limits of int, of 32 bits or of single precision, so
 * a change to the arithmetic inside a helper can show up there first.
 */
#include "utils/StringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// Real numbers get six decimals, rounded: -2.0000005 becomes -2.000001, and the inexact 0.1f still
// reads 0.100000.
TEST(StringUtilTest, NumbersAndBoolsBecomePrintfText) {
    EXPECT_EQ(StringUtil::intToString(0), "0");
    EXPECT_EQ(StringUtil::intToString(INT_MIN), "-2147483648");
    EXPECT_EQ(StringUtil::longToString(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(StringUtil::floatToString(1.5f), "1.500000");
    EXPECT_EQ(StringUtil::floatToString(0.1f), "0.100000");
    EXPECT_EQ(StringUtil::doubleToString(-2.0000005), "-2.000001");
    EXPECT_EQ(StringUtil::boolToString(true), "true");
    EXPECT_EQ(StringUtil::boolToString(false), "false");
}

// Leading spaces and a sign are accepted and reading stops at the first character that is not a
// digit, so 0x1F gives 0 and 3.9 gives 3. Values outside int clamp to its nearest end; the last
// row overflows even 64 bits.
TEST(StringUtilTest, StringToIntReadsLikeAtoiAndSaturates) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"0x1F", 0},
        {"3.9", 3},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        // The quotes in the message make an empty text or leading spaces visible.
        EXPECT_EQ(StringUtil::stringToInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Exact comparison works here because values such as 2500 and -0.125 have an exact binary form.
// Text without a leading number gives zero, and trailing characters are ignored.
TEST(StringUtilTest, StringToRealReadsDecimalText) {
    EXPECT_EQ(StringUtil::stringToDouble(""), 0.0);
    EXPECT_EQ(StringUtil::stringToDouble("nothing"), 0.0);
    EXPECT_EQ(StringUtil::stringToDouble(" 2.5e3x"), 2500.0);
    EXPECT_EQ(StringUtil::stringToDouble("-0.125"), -0.125);
    EXPECT_EQ(StringUtil::stringToFloat(""), 0.0f);
    EXPECT_EQ(StringUtil::stringToFloat("17"), 17.0f);
    // Read as a double first, then narrowed.
    EXPECT_EQ(StringUtil::stringToFloat("0.1"), static_cast<float>(0.1));
    // 3.25 is exact in binary and fits in six decimals, so the round trip through text loses
    // nothing.
    EXPECT_EQ(StringUtil::stringToFloat(StringUtil::floatToString(3.25f)), 3.25f);
}

// The whole text is compared as it stands, with no trimming and no folding of case, so " 0",
// "false " and "False" all count as true.
TEST(StringUtilTest, StringToBoolIsFalseOnlyForEmptyZeroAndFalse) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"", false}, {"0", false}, {"false", false}, {"no", true}, {"true", true},
        {"1", true}, {"00", true}, {"False", true},  {" 0", true}, {"false ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::stringToBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

// The fraction is dropped, not rounded: 1000.9 gives 1.000 and -999999.99 gives -999.999. The sign
// is kept apart from the wrapped magnitude: -4294967297 is -(2^32 + 1), which leaves -1. NaN and
// infinity read as 0.
TEST(StringUtilTest, FormatNumberGroupsTheWholePartByThrees) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {1000.9, "1.000"},
        {-1234, "-1.234"},
        {1234567, "1.234.567"},
        {-999999.99, "-999.999"},
        {4294967295.0, "4.294.967.295"},
        // The magnitude wraps modulo 2^32.
        {4294967296.0, "0"},
        {4294968296.0, "1.000"},
        {-4294967297.0, "-1"},
        {1e20, "1.661.992.960"},
        {NAN, "0"},
        {INFINITY, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::formatNumber(c.value, 2), c.expected) << c.value;
    }
}

TEST(StringUtilTest, FormatNumberIgnoresItsSecondArgument) {
    // Compares the two calls with each other, so this test stays valid if the grouping format
    // changes.
    EXPECT_EQ(StringUtil::formatNumber(1234.56, 0), StringUtil::formatNumber(1234.56, 5));
}

// A value exactly on a threshold keeps the smaller unit: 1000 stays 1000 while 1001 becomes 1K,
// and 1000000 is still 1000K. A zero decimal is left out, and B is the largest unit, so 5e12 reads
// 5000B.
TEST(StringUtilTest, FormatMoneyNumberAbbreviatesAboveStrictThresholds) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1000"},
        {1001, "1K"},
        {1940, "1.9K"},
        // 1.9451 is rounded up to 1.95 before its first decimal is read.
        {1945.1, "2K"},
        // In single precision 194.000001 is 194, so nothing is rounded up.
        {1940.00001, "1.9K"},
        {1500, "1.5K"},
        {1950, "2K"},
        {999999, "1000K"},
        {1000000, "1000K"},
        {2000000, "2M"},
        {1000000000, "1000M"},
        {1234567890, "1.2B"},
        {5e12, "5000B"},
        // Beyond the range of int.
        {4294967296e9, "4294967296B"},
        {12.5, "12.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::formatMoneyNumber(c.value), c.expected) << c.value;
    }
}

// Hours appear only below one day. 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, yet the
// text is 1d 01:01, which is the minutes and seconds.
TEST(StringUtilTest, ConvertTimeShowsDaysOrHoursThenMinutesAndSeconds) {
    struct Case {
        long seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00:00"},
        {9, "00:09"},
        {65, "01:05"},
        {599, "09:59"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {86399, "23:59:59"},
        {86400, "1d 00:00"},
        {86405, "1d 00:05"},
        {90061, "1d 01:01"},
        // 100000 days: the products pass the range of int.
        {8640000005L, "100000d 00:05"},
        // Past 2^24 seconds the single-precision divisions overshoot by a minute.
        {16777259L, "194d 21:0-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::convertTime(c.seconds), c.expected) << c.seconds;
    }
}

// Hours are neither padded nor turned into days: 90061 is 25 x 3600 + 60 + 1, so it reads
// 25:01:01. The row of 3600000000 seconds does not fit in a 32-bit int.
TEST(StringUtilTest, ConvertTimeHmsAlwaysShowsHours) {
    struct Case {
        long seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0:00:00"},
        {59, "0:00:59"},
        {60, "0:01:00"},
        {3725, "1:02:05"},
        {36000, "10:00:00"},
        {90061, "25:01:01"},
        {3600000000L, "1000000:00:00"},
        {16777259L, "4660:21:0-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::convertTimeHMS(c.seconds), c.expected) << c.seconds;
    }
}

// The second argument is a set of characters, not a word: any mix of them is removed from an end
// until another character stops it. Inner ones stay, as in "a b", and an empty set removes
// nothing.
TEST(StringUtilTest, TrimsRemoveRunsOfTheGivenCharacters) {
    struct Case {
        const char* text;
        const char* chars;
        const char* right;
        const char* left;
        const char* both;
    };
    const Case cases[] = {
        {"  a b  ", " ", "  a b", "a b  ", "a b"},
        {"xyaxy", "xy", "xya", "axy", "a"},
        {"\t\n a\n", " \t\n", "\t\n a", "a\n", "a"},
        {"    ", " ", "", "", ""},
        {"", " ", "", "", ""},
        {"abc", "", "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::trim_right(c.text, c.chars), c.right) << '"' << c.text << '"';
        EXPECT_EQ(StringUtil::trim_left(c.text, c.chars), c.left) << '"' << c.text << '"';
        EXPECT_EQ(StringUtil::trim(c.text, c.chars), c.both) << '"' << c.text << '"';
    }
}

// The final b is a literal of its own because b is a hex digit and would otherwise be read as part
// of the escape before it. A count of zero or less gives an empty text, and one beyond the end
// gives the whole text.
TEST(StringUtilTest, SubStringUnicodeCountsCharactersNotBytes) {
    // a (1 byte), é (2), 日 (3), 😀 (4), b (1)
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"
                             "b";
    struct Case {
        int count;
        std::string expected;
    };
    const Case cases[] = {
        {-5, ""},
        {0, ""},
        {1, "a"},
        {2, "a\xC3\xA9"},
        {3, "a\xC3\xA9\xE6\x97\xA5"},
        {4, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
        {5, text},
        {50, text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::subStringUnicode(text, c.count), c.expected) << c.count;
    }
    EXPECT_EQ(StringUtil::subStringUnicode("", 3), "");
}

// A text of at most limit bytes comes back whole. A longer one keeps its first limit - 2
// characters and gains three dots, so abcdef with limit 5 becomes abc..., which is longer than the
// limit. Limits of 2 or less leave the dots alone, and INT_MIN checks that the subtraction does
// not wrap round.
TEST(StringUtilTest, CutStringComparesBytesButCutsCharacters) {
    const std::string accented = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; // four é, eight bytes
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    const Case cases[] = {
        {"abcdef", 5, "abc..."},
        {"abc", 5, "abc"},
        {"abcde", 5, "abcde"},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 2, "..."},
        {"abcdef", 1, "..."},
        {"abcdef", 0, "..."},
        {"abcdef", -3, "..."},
        {"abcdef", INT_MIN, "..."},
        {"", 0, ""},
        {accented, 8, accented},
        // Eight bytes exceed 7, and 5 characters are more than the text has.
        {accented, 7, accented + "..."},
        {accented, 4, "\xC3\xA9\xC3\xA9..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::cutString(c.text, c.limit), c.expected) << '"' << c.text << "\" " << c.limit;
    }
}

// Matches are taken from left to right without overlap: aaaa holds aa twice, which gives bb.
TEST(StringUtilTest, ReplaceAllReplacesEveryOccurrenceOnce) {
    struct Case {
        std::string text;
        std::string from;
        std::string to;
        std::string expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "x", "y", "abc"},
        {"abcabc", "abc", "", ""},
        {"one two", "two", "three", "one three"},
        // The replacement contains the pattern: inserted text is not searched again.
        {"aXa", "a", "aa", "aaXaa"},
        {"x", "x", "xx", "xx"},
        {"", "a", "b", ""},
        // An empty pattern changes nothing.
        {"abc", "", "z", "abc"},
        {"", "", "z", ""},
    };
    for (const Case& c : cases) {
        // replaceAll changes its argument in place, so it works on a copy; the row itself is const
        // and its text is still needed for the message.
        std::string text = c.text;
        StringUtil::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << '"' << c.text << "\" \"" << c.from << "\" -> \"" << c.to << '"';
    }
}

} // namespace
