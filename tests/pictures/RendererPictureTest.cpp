// The two renderers draw every game alike: on its start screen and ten seconds into play, at two
// phone sizes, the GL renderer (Mesa, EGL pbuffer) and the software one draw one DrawList each,
// and the pictures are compared. Both draw text from the one rasterizer, each raster pixel on a
// screen pixel, so what differs is how each filters images drawn between pixels or at another size
// (bilinear sampling in a shader against SDL's stretch) and the rounding of blends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/BotSession.h"
#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/director/Director.h"
#include "tests/support/EveryGame.h"

namespace {

using namespace engine;

constexpr int kStartFrames = 3;  // the start screen is up
constexpr int kPlayFrames = 600; // ten seconds later, in play
// Root-mean-square difference over the colour channels, as a share of full scale.
constexpr double kMaxRms = 0.06;

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{720, 1280}, {1080, 2400}};

struct Difference {
    double rms = 0.0;
    double differing = 0.0; // share of pixels with a channel more than 8 apart
    int largest = 0;
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference difference;
    double sum = 0.0;
    long differing = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(a[i + c]) - int(b[i + c]));
            sum += static_cast<double>(d * d);
            largest = std::max(largest, d);
        }
        differing += largest > 8;
        difference.largest = std::max(difference.largest, largest);
    }
    const double pixels = static_cast<double>(a.size() / 4);
    difference.rms = std::sqrt(sum / (pixels * 3)) / 255.0;
    difference.differing = static_cast<double>(differing) / pixels;
    return difference;
}

void expectAlike(EglOffscreenTarget& gl, SdlOffscreenTarget& software, const std::string& what) {
    Director* director = Director::getInstance();
    gl.renderFrame(director->getDrawList(), director->getFrameScale());
    software.renderFrame(director->getDrawList(), director->getFrameScale());
    std::vector<uint8_t> glPixels;
    gl.readPixels(glPixels);
    const Difference difference = compare(glPixels, software.pixels());
    std::printf("%s: %.2f%% RMS, %.2f%% of the pixels more than 8 levels apart, at most %d\n", what.c_str(),
                difference.rms * 100, difference.differing * 100, difference.largest);
    EXPECT_LE(difference.rms, kMaxRms) << what;
}

class RendererPictureTest : public ::testing::TestWithParam<int> {};

TEST_P(RendererPictureTest, BothRenderersDrawTheStartScreenAndPlayAlike) {
    const int game = GetParam();
    for (const Screen& screen : kScreens) {
        BotSession session(game, static_cast<float>(screen.width), static_cast<float>(screen.height),
                           MINIGAMES_TEST_ASSET_DIR);
        ASSERT_TRUE(session.isPlayable()) << "game " << game;
        auto gl = EglOffscreenTarget::create(screen.width, screen.height);
        if (!gl) {
            GTEST_SKIP() << "no EGL context can be made here (see the egl log line); GL tests need Mesa";
        }
        auto software = SdlOffscreenTarget::create(screen.width, screen.height);
        ASSERT_NE(software, nullptr);
        const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
        session.frames(kStartFrames);
        expectAlike(*gl, *software, "game " + std::to_string(game) + ", start screen at " + size);
        session.frames(kPlayFrames);
        expectAlike(*gl, *software, "game " + std::to_string(game) + ", in play at " + size);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, RendererPictureTest, everyGame());

} // namespace
