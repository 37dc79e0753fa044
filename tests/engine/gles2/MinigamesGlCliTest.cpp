// The real binary asked for GL screenshots headless: EGL on Mesa, no display server, every game.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/GameCatalog.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

// As in the in-process comparison, the pictures differ in how images between pixels or at another
// size are filtered (the text is the same raster in both): a mean of a few levels out of 255 per
// channel.
constexpr double kMaxMeanDifference = 4.0;

ProcessResult screenshot(int game, const std::string& renderer, const std::string& path,
                         std::vector<std::string> environment = {}) {
    std::remove(path.c_str());
    // No DISPLAY: the GL path must not need one.
    environment.emplace_back("DISPLAY=");
    return runProcess(MINIGAMES_BINARY,
                      {"--headless", "--game", std::to_string(game), "--seed", "1", "--frames", "30",
                       "--renderer", renderer, "--screenshot", path, "--settings", tempPath("gl-settings"),
                       "--ad-server", "http://127.0.0.1:9"},
                      environment);
}

TEST(MinigamesGlCliTest, HeadlessGlScreenshotsOfEveryGameMatchSoftware) {
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::string glPath = tempPath("gl-" + std::to_string(game) + ".png");
        const std::string softwarePath = tempPath("software-" + std::to_string(game) + ".png");
        ProcessResult gl = screenshot(game, "gl", glPath);
        ASSERT_EQ(gl.status, 0) << gl.errorOutput;
        if (gl.errorOutput.find("no GL context") != std::string::npos) {
            GTEST_SKIP() << "no EGL context can be made here: " << gl.errorOutput;
        }
        ProcessResult software = screenshot(game, "software", softwarePath);
        ASSERT_EQ(software.status, 0) << software.errorOutput;
        std::optional<RgbImage> glImage = readPng(glPath);
        std::optional<RgbImage> softwareImage = readPng(softwarePath);
        ASSERT_TRUE(glImage && softwareImage);
        ASSERT_EQ(glImage->width, 720);
        ASSERT_EQ(glImage->height, 1280);
        EXPECT_FALSE(glImage->isUniform());
        EXPECT_LT(meanAbsoluteDifference(*glImage, *softwareImage), kMaxMeanDifference);
    }
}

TEST(MinigamesGlCliTest, WithoutAGlDriverTheScreenshotIsDrawnInSoftwareAndSaysSo) {
    const std::string glPath = tempPath("gl-no-driver.png");
    const std::string softwarePath = tempPath("software-no-driver.png");
    // Mesa finds no driver there, so EGL cannot make a context.
    ProcessResult gl = screenshot(8, "gl", glPath, {"LIBGL_DRIVERS_PATH=/nonexistent"});
    ASSERT_EQ(gl.status, 0) << gl.errorOutput;
    EXPECT_NE(gl.errorOutput.find("minigames: no GL context, the screenshot is drawn in software"),
              std::string::npos)
        << gl.errorOutput;
    ProcessResult software = screenshot(8, "software", softwarePath);
    ASSERT_EQ(software.status, 0) << software.errorOutput;
    std::optional<RgbImage> glImage = readPng(glPath);
    std::optional<RgbImage> softwareImage = readPng(softwarePath);
    ASSERT_TRUE(glImage && softwareImage);
    EXPECT_EQ(glImage->pixels, softwareImage->pixels);
}

} // namespace
