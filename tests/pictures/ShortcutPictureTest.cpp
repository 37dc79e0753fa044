// The software renderer's shortcuts for upright quads (rect fills, copies, kept stretches, the
// skipped clear) must not change a pixel: every game, on its start screen and in play, at two phone
// sizes, is drawn through SDL_RenderGeometry alone and then with the shortcuts, and compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/BotSession.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/director/Director.h"
#include "tests/support/EveryGame.h"

namespace {

using namespace engine;

constexpr int kStartFrames = 3;    // the start screen is up
constexpr int kPlayFrames = 600;   // ten seconds later, in play
constexpr int kShortcutFrames = 3; // the first stretches as SDL does, the later ones copy kept stretches

struct Screen {
    int width;
    int height;
};
constexpr Screen kScreens[] = {{720, 1280}, {1080, 2400}};

/// How two pictures differ: the pixels that do and the largest difference of one channel.
struct Difference {
    long pixels = 0;
    int largest = 0;
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference difference;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
        }
        difference.pixels += largest > 0;
        difference.largest = std::max(difference.largest, largest);
    }
    return difference;
}

/// The Director's last frame drawn without shortcuts, then with them; every shortcut frame must
/// equal the reference.
void expectSamePicture(SdlOffscreenTarget& target, const std::string& what) {
    Director* director = Director::getInstance();
    target.getRenderer().setShortcuts(false);
    target.renderFrame(director->getDrawList(), director->getFrameScale());
    const std::vector<uint8_t> reference = target.pixels();
    target.getRenderer().setShortcuts(true);
    for (int frame = 0; frame < kShortcutFrames; ++frame) {
        target.renderFrame(director->getDrawList(), director->getFrameScale());
        Difference difference = compare(reference, target.pixels());
        EXPECT_EQ(difference.pixels, 0)
            << what << ", shortcut frame " << frame << ": channels differ by up to " << difference.largest;
    }
}

class ShortcutPictureTest : public ::testing::TestWithParam<int> {};

TEST_P(ShortcutPictureTest, StartScreenAndPlayLookTheSameWithShortcuts) {
    const int game = GetParam();
    for (const Screen& screen : kScreens) {
        BotSession session(game, static_cast<float>(screen.width), static_cast<float>(screen.height),
                           MINIGAMES_TEST_ASSET_DIR);
        ASSERT_TRUE(session.isPlayable()) << "game " << game;
        auto target = SdlOffscreenTarget::create(screen.width, screen.height);
        ASSERT_NE(target, nullptr);
        const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
        session.frames(kStartFrames);
        expectSamePicture(*target, "start screen at " + size);
        session.frames(kPlayFrames);
        expectSamePicture(*target, "in play at " + size);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ShortcutPictureTest, everyGame());

} // namespace
