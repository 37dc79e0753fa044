/*
 * Feeds small texts and paths to the input script reader and checks the events or the error
 * message that come back. A parsed script is drained with takeEventsFor, called with rising frame
 * numbers. On failure parse and load yield an empty optional and put the reason in the error
 * string passed by reference.
 */
#include "desktop/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = InputScript::Kind;

// Frame 5 stands first in the text although frame 0 is asked for first, so events must be found by
// frame number, not line order. The comment, blank line, indent and carriage return must not
// disturb the parse: eight lines give six events.
TEST(InputScriptTest, ReadsEventsAndHandsThemOutFrameByFrame) {
    std::string error;
    std::optional<InputScript> script = InputScript::parse("# a comment\n"
                                                           "5 tap 360 640\n"
                                                           "\n"
                                                           "0 down 1.5 2.5\r\n"
                                                           "  5 background\n"
                                                           "2 move -3 1e2\n"
                                                           "2 up 10 20\n"
                                                           "9 foreground\n",
                                                           "script", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->getEvents().size(), 6u);

    auto frame0 = script->takeEventsFor(0);
    ASSERT_EQ(frame0.size(), 1u);
    EXPECT_EQ(frame0[0].kind, Kind::Down);
    EXPECT_FLOAT_EQ(frame0[0].point.x, 1.5f);
    EXPECT_FLOAT_EQ(frame0[0].point.y, 2.5f);
    EXPECT_TRUE(script->takeEventsFor(1).empty());
    auto frame2 = script->takeEventsFor(2);
    ASSERT_EQ(frame2.size(), 2u);
    EXPECT_EQ(frame2[0].kind, Kind::Move);
    EXPECT_FLOAT_EQ(frame2[0].point.y, 100.0f);
    EXPECT_EQ(frame2[1].kind, Kind::Up);
    auto frame5 = script->takeEventsFor(5);
    ASSERT_EQ(frame5.size(), 2u);
    EXPECT_EQ(frame5[0].kind, Kind::Tap) << "events of one frame keep the order of the file";
    EXPECT_EQ(frame5[1].kind, Kind::Background);
    EXPECT_TRUE(script->takeEventsFor(8).empty());
    EXPECT_EQ(script->takeEventsFor(9).size(), 1u);
    EXPECT_TRUE(script->takeEventsFor(10).empty());
}

// Messages start with the name passed to parse and a line number counted from 1, so the bad second
// line of the second case gives in:2. A frame number too large for 32 bits is refused like a
// negative one.
TEST(InputScriptTest, MalformedLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap 1 2\n", "in:1: expected a frame number"},
        {"0 tap 1 2\n-1 tap 1 2\n", "in:2: expected a frame number"},
        {"3\n", "in:1: expected an event"},
        {"3 press 1 2\n", "in:1: unknown event \"press\""},
        {"3 tap 1\n", "in:1: expected X Y"},
        {"3 tap x y\n", "in:1: expected X Y"},
        {"3 tap 1 2 3\n", "in:1: unexpected \"3\""},
        {"3 background now\n", "in:1: unexpected \"now\""},
        {"99999999999 tap 1 2\n", "in:1: expected a frame number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "in", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// On POSIX systems a folder can be opened for reading and fails only at the read, so it is a case
// apart from the missing file.
TEST(InputScriptTest, AMissingFileOrAFolderCannotBeRead) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt", error));
    EXPECT_NE(error.find("cannot read input file \"/nonexistent/input.txt\""), std::string::npos);
    EXPECT_FALSE(InputScript::load("/", error));
}

} // namespace
