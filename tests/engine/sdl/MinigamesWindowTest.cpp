/*
 * Starts the game binary as a separate process on a virtual X server and judges it from outside,
 * by its exit status, its error output and the screenshot it writes. Runs are bounded by a frame
 * count, and those through runGame() share a seed and a window size, so pictures from two runs can
 * be compared. The tests set the window against the headless run, GL against the software
 * fallback, and check the picker's layout and an output path that cannot be written.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "XvfbTest.h"

namespace {

/// The real binary, windowed and headless, on game 8's start screen: 360 x 640 pixels is half the
/// design size, so a design point (x, y) is the pixel (x / 2, 640 - y / 2).
class MinigamesWindowTest : public XvfbTest {
protected:
    // Adds modeArgs after the fixed arguments and passes environment on to this process. Settings
    // go to a temporary path, and the ad server is an address on the local machine.
    ProcessResult runGame(const std::vector<std::string>& modeArgs, const std::string& screenshot,
                          const std::vector<std::string>& environment = {}) {
        std::vector<std::string> args = {"--game",       "8",
                                         "--seed",       "1",
                                         "--frames",     "20",
                                         "--size",       "360x640",
                                         "--screenshot", screenshot,
                                         "--settings",   tempPath("settings"),
                                         "--ad-server",  "http://127.0.0.1:9"};
        args.insert(args.end(), modeArgs.begin(), modeArgs.end());
        return runProcess(MINIGAMES_BINARY, args, environment);
    }

    // Design y grows upwards and image rows grow downwards, hence the subtraction: (360, 710)
    // becomes column 180, row 640 - 355 = 285. Keep x below 720 and y above 0, because y = 0 would
    // give row 640, one past the last.
    static engine::Color3B atDesign(const RgbImage& image, float x, float y) {
        return image.at(static_cast<int>(x / 2), static_cast<int>(640 - y / 2));
    }
};

TEST_F(MinigamesWindowTest, TheWindowShowsTheStartScreenAsTheHeadlessRunDoes) {
    const std::string windowed = tempPath("window.png");
    const std::string headless = tempPath("headless.png");
    // Clears away older pictures, so a file found later must come from this run.
    std::remove(windowed.c_str());
    std::remove(headless.c_str());
    ProcessResult windowRun = runGame({}, windowed);
    ASSERT_EQ(windowRun.status, 0) << windowRun.errorOutput;
    ProcessResult headlessRun = runGame({"--headless"}, headless);
    ASSERT_EQ(headlessRun.status, 0) << headlessRun.errorOutput;

    std::optional<RgbImage> window = readPng(windowed);
    std::optional<RgbImage> offscreen = readPng(headless);
    ASSERT_TRUE(window) << "no screenshot from the window";
    ASSERT_TRUE(offscreen) << "no screenshot from the headless run";
    ASSERT_EQ(window->width, 360);
    ASSERT_EQ(window->height, 640);
    // Catches a window that stayed one flat colour, which would pass the size checks.
    EXPECT_FALSE(window->isUniform());

    // A spot on the start screen and a test for its colour. The tests are loose comparisons
    // between channels, so small shifts in shade do not fail them.
    struct Sample {
        const char* what;
        float x, y; // design points
        bool (*looksRight)(engine::Color3B);
    };
    const Sample samples[] = {
        {"the start button is green", 360, 710,
         [](engine::Color3B c) {
             // The channels are widened to int before the addition, so adding 60 cannot wrap
             // around at 255.
             return c.g > c.r + 60 && c.g > c.b + 60;
         }},
        {"the moon is pale", 574, 1000,
         [](engine::Color3B c) {
             return c.r > 120 && c.g > 120 && c.b > 100;
         }},
        {"the left wall is dark violet", 20, 680,
         [](engine::Color3B c) {
             return c.b > c.g && c.r < 140 && c.g < 120;
         }},
    };
    for (const Sample& sample : samples) {
        engine::Color3B seen = atDesign(*window, sample.x, sample.y);
        EXPECT_TRUE(sample.looksRight(seen))
            << sample.what << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
    // The sizes have to agree before the two pictures can be compared pixel by pixel.
    ASSERT_EQ(offscreen->width, window->width);
    ASSERT_EQ(offscreen->height, window->height);
    // An average over the whole picture, which tolerates slight differences in shade but not a
    // differing scene.
    EXPECT_LT(meanAbsoluteDifference(*window, *offscreen), 4.0);
}

TEST_F(MinigamesWindowTest, AWindowWithoutAGlContextDrawsInSoftwareWithOneLogLine) {
    const std::string gl = tempPath("window-gl.png");
    const std::string fallback = tempPath("window-fallback.png");
    const std::string noContextLine = "no GL context for the window";
    // Serves twice: it shows that the log line is absent when GL works, and its picture is the
    // reference for the fallback.
    ProcessResult glRun = runGame({}, gl);
    ASSERT_EQ(glRun.status, 0) << glRun.errorOutput;
    EXPECT_EQ(glRun.errorOutput.find(noContextLine), std::string::npos) << "the default window draws with GL";
    // An X server without GLX, and no driver for EGL: no GL context can be made for a window there.
    std::string error;
    std::unique_ptr<XvfbServer> withoutGl = XvfbServer::start(error, {"-extension", "GLX"});
    ASSERT_TRUE(withoutGl) << error;
    // The changed environment applies to this run alone: it points the game at the second X server
    // and leaves it no driver to load.
    ProcessResult fallbackRun =
        runGame({}, fallback, {"DISPLAY=" + withoutGl->getDisplay(), "LIBGL_DRIVERS_PATH=/nonexistent"});
    ASSERT_EQ(fallbackRun.status, 0) << fallbackRun.errorOutput;
    const size_t line = fallbackRun.errorOutput.find(noContextLine);
    EXPECT_NE(line, std::string::npos) << fallbackRun.errorOutput;
    // Searches again from just behind the first hit, so a second line would be found. If there was
    // no first hit, npos + 1 wraps to 0 and the search merely repeats from the start.
    EXPECT_EQ(fallbackRun.errorOutput.find(noContextLine, line + 1), std::string::npos) << "one line";
    std::optional<RgbImage> glImage = readPng(gl);
    std::optional<RgbImage> fallbackImage = readPng(fallback);
    ASSERT_TRUE(glImage && fallbackImage);
    EXPECT_LT(meanAbsoluteDifference(*glImage, *fallbackImage), 4.0);
}

TEST_F(MinigamesWindowTest, AWindowWithoutAGameOpensOnThePickerInTheWindowsShape) {
    // 800 x 640 is wider than any portrait layout: the picker is laid out 3:4 (480 x 640), centred.
    const std::string shot = tempPath("window-picker.png");
    std::remove(shot.c_str());
    // Calls runProcess() directly, because runGame() always names a game and the 360 x 640 size.
    ProcessResult run = runProcess(MINIGAMES_BINARY,
                                   {"--frames", "10", "--size", "800x640", "--screenshot", shot, "--settings",
                                    tempPath("settings"), "--ad-server", "http://127.0.0.1:9"},
                                   {});
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    std::optional<RgbImage> image = readPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 800);
    // The bars take 800 - 480 = 320 columns, 160 on each side. Columns 100 and 700 therefore lie
    // in the bars, while 170 and 630 are about 10 pixels inside the picker.
    EXPECT_TRUE(near(image->at(100, 320), engine::Color3B{0, 0, 0}, 2)) << "left bar";
    EXPECT_TRUE(near(image->at(700, 320), engine::Color3B{0, 0, 0}, 2)) << "right bar";
    EXPECT_TRUE(near(image->at(170, 10), engine::Color3B{24, 26, 44}, 3)) << "the picker's background";
    EXPECT_TRUE(near(image->at(630, 10), engine::Color3B{24, 26, 44}, 3)) << "the picker's background";
}

TEST_F(MinigamesWindowTest, AScreenshotThatCannotBeWrittenIsABadArgument) {
    // The empty list is the windowed run; both modes must refuse the path in the same way.
    for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--headless"}}) {
        ProcessResult run = runGame(mode, "/nonexistent-folder/shot.png");
        // Status 2 together with the option's name and the quoted path sets this apart from a
        // crash or some other failure.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errorOutput.find("--screenshot: cannot write \"/nonexistent-folder/shot.png\""),
                  std::string::npos)
            << run.errorOutput;
    }
}

} // namespace
