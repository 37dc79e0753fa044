/*
 * Checks how a list of arguments becomes desktop options: the defaults, the combinations that open
 * the game picker, the field each option fills, and the refusals. The tests go through the local
 * parse, which calls DesktopOptions::parse and passes its message on when asked. A refused list
 * gives no options and a message, of which the tests look for a part.
 */
#include "desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/GameCatalog.h"

namespace {

std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string* error = nullptr) {
    std::string message;
    std::optional<DesktopOptions> options = DesktopOptions::parse(args, message);
    // Tests that expect success pass no string, and the message is dropped.
    if (error) {
        *error = message;
    }
    return options;
}

TEST(DesktopOptionsTest, DefaultsStartGameEightAtSixtyFramesPerSecond) {
    std::optional<DesktopOptions> options = parse({});
    ASSERT_TRUE(options);
    // The number is filled in even though an empty list opens the picker in a window, as the next
    // test shows.
    EXPECT_EQ(options->game, 8);
    EXPECT_FALSE(options->headless);
    EXPECT_FLOAT_EQ(options->dt, 1.0f / 60.0f);
    // Neither a frame count nor a seed is set until the arguments give one.
    EXPECT_FALSE(options->frames);
    EXPECT_FALSE(options->seed);
    EXPECT_EQ(options->screenWidth, 720);
    EXPECT_EQ(options->screenHeight, 1280);
    EXPECT_EQ(options->adServer, "");
}

TEST(DesktopOptionsTest, AWindowWithoutAGameOpensThePicker) {
    struct Case {
        std::vector<std::string> args;
        bool picker;
    };
    // In a window the picker opens unless --game, --autoplay or --replay is given, and --headless
    // turns it off too. --picker brings it back for a headless run. --record changes nothing by
    // itself: with it, each row gives the same answer as the row without it.
    const Case cases[] = {
        {{}, true},
        {{"--headless"}, false},
        {{"--headless", "--picker"}, true},
        {{"--game", "8"}, false},
        {{"--autoplay"}, false},
        {{"--record", "run.txt"}, true}, // a recorded window run is a whole run, from the picker
        {{"--record", "run.txt", "--game", "3"}, false},
        {{"--headless", "--record", "run.txt"}, false},
        {{"--headless", "--picker", "--record", "run.txt"}, true},
        {{"--replay", "run.txt"}, false}, // until the recording says it began on the picker
    };
    for (const Case& test : cases) {
        std::optional<DesktopOptions> options = parse(test.args);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->opensPicker(), test.picker) << ::testing::PrintToString(test.args);
    }
}

TEST(DesktopOptionsTest, ReadsEveryOption) {
    std::optional<DesktopOptions> options = parse({"--game",
                                                   "3",
                                                   "--headless",
                                                   "--seed",
                                                   "-42",
                                                   "--dt",
                                                   "0.02",
                                                   "--frames",
                                                   "120",
                                                   "--input",
                                                   "in.txt",
                                                   "--dump-tree",
                                                   "-",
                                                   "--screenshot",
                                                   "s.png",
                                                   "--callouts",
                                                   "c.jsonl",
                                                   "--settings",
                                                   "set",
                                                   "--assets",
                                                   "a",
                                                   "--ad-server",
                                                   "http://127.0.0.1:9/",
                                                   "--size",
                                                   "1080x2400"});
    ASSERT_TRUE(options);
    // Game 3, a dt of 0.02 and a size of 1080x2400 all differ from the defaults, so an option that
    // was accepted but not stored would fail here.
    EXPECT_EQ(options->game, 3);
    EXPECT_TRUE(options->headless);
    // The word after an option is taken as its value even when it begins with a dash, as "-42"
    // does here and the lone "-" of --dump-tree below.
    EXPECT_EQ(options->seed, -42);
    EXPECT_FLOAT_EQ(options->dt, 0.02f);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->inputPath, "in.txt");
    EXPECT_EQ(options->dumpTreePath, "-");
    EXPECT_EQ(options->screenshotPath, "s.png");
    EXPECT_EQ(options->calloutsPath, "c.jsonl");
    EXPECT_EQ(options->settingsPath, "set");
    EXPECT_EQ(options->assetsDir, "a");
    EXPECT_EQ(options->adServer, "http://127.0.0.1:9") << "the request path brings its own slash";
    EXPECT_EQ(options->screenWidth, 1080);
    EXPECT_EQ(options->screenHeight, 2400);

    // Zero frames is a valid count and must arrive as 0. The next test has -1 refused, so the
    // limit lies between the two.
    std::optional<DesktopOptions> autoplay = parse({"--autoplay", "--frames", "0"});
    ASSERT_TRUE(autoplay);
    EXPECT_TRUE(autoplay->autoplay);
    EXPECT_EQ(autoplay->frames, 0);
    std::optional<DesktopOptions> otherGame = parse({"--autoplay", "--game", "2"});
    ASSERT_TRUE(otherGame) << "every game can be left to its bot";
    EXPECT_EQ(otherGame->game, 2);
}

TEST(DesktopOptionsTest, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        // Looked for inside the error, so a row may give only the beginning of a message and leave
        // its wording after that free.
        const char* message;
    };
    // Worked out from count(), so the row goes on testing the first number past the table when
    // games are added.
    const std::string pastTheTable = std::to_string(GameCatalog::count() + 1);
    // The rows hold plain pointers, so this text needs a named string that lives as long as the
    // table. A temporary would be gone before the loop reads it.
    const std::string pastTheTableMessage = "--game: bad value \"" + pastTheTable + "\"";
    // A number must be read to its end: "8x", "0.01s" and a seed of "1.5" begin with valid digits
    // and are still refused. Ranges come on top: dt must be above zero and not nan, and each side
    // of a size must lie from 1 to 8192, so 0 and 8193 both fail. One bad side is enough, as in
    // "1x100000", and 99999999999, too large for 32 bits, must be refused rather than wrapped into
    // range. An --ad-server needs http and a host after it.
    const Case cases[] = {
        {{"--game", "0"}, "--game: bad value \"0\""},
        {{"--game", pastTheTable}, pastTheTableMessage.c_str()},
        {{"--game", "8x"}, "--game: bad value"},
        {{"--game"}, "--game needs a value"},
        {{"--frames", "-1"}, "--frames: bad value"},
        {{"--frames", "ten"}, "--frames: bad value"},
        {{"--dt", "0"}, "--dt: bad value"},
        {{"--dt", "nan"}, "--dt: bad value"},
        {{"--dt", "0.01s"}, "--dt: bad value"},
        {{"--seed", "1.5"}, "--seed: bad value"},
        {{"--size", "720"}, "--size: bad value"},
        {{"--size", "0x1280"}, "--size: bad value"},
        {{"--size", "720x-1"}, "--size: bad value"},
        {{"--size", "30000x30000"},
         "--size: bad value \"30000x30000\" (expected WIDTHxHEIGHT in pixels, each from 1 to 8192)"},
        {{"--size", "100000x100000"}, "--size: bad value"},
        {{"--size", "1x100000"}, "--size: bad value"},
        {{"--size", "8193x1"}, "--size: bad value"},
        {{"--size", "99999999999x1"}, "--size: bad value"},
        {{"--ad-server", "127.0.0.1:8080"}, "--ad-server: bad value"},
        {{"--ad-server", "ftp://host"}, "--ad-server: bad value"},
        {{"--ad-server", "http://"}, "--ad-server: bad value"},
        {{"--ad-server", "http:///"}, "--ad-server: bad value"},
        {{"--input", ""}, "--input: bad value"},
        {{"--record", ""}, "--record: bad value"},
        {{"--replay", "r.txt", "--input", "i.txt"}, "--replay plays a recorded run"},
        {{"--autoplay", "--replay", "r.txt"}, "--replay plays a recorded run"},
        {{"--picker", "--game", "2"}, "--picker opens the game picker"},
        {{"--picker", "--autoplay"}, "--picker opens the game picker"},
        {{"--replay", "r.txt", "--picker"}, "--picker opens the game picker"},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"8"}, "unknown argument \"8\""},
    };
    // The rows with two options are valid one by one and refused together. The order does not
    // choose the message: --replay is named whether it comes before --input or after --autoplay,
    // and --picker whether it comes before --game or after --replay.
    for (const Case& c : cases) {
        // Serves the trace only, so that a failure names the arguments of its row.
        std::string joined;
        for (const std::string& arg : c.args) {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        std::string error;
        EXPECT_FALSE(parse(c.args, &error));
        // Being refused is not enough: a row turned down for another reason fails here, and the
        // message it got is printed.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
