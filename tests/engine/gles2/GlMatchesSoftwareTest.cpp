// The GL renderer against the software one, on the real games: every start screen, and game 8 in
// play under its bot, drawn from one DrawList by both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/BotSession.h"
#include "app/shell/GameBots.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/HelloWorld.h"
#include "bots/GameBot.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/gles2/GlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr const char* kDeadServer = "http://127.0.0.1:1"; // refused at once: no ad reply
constexpr int kSettleFrames = 30;                         // the start screen's entrance is over
constexpr int kPlayFrames = 600;                          // ten seconds of play
constexpr int kCompareEvery = 120;                        // frames
constexpr unsigned kBotSeed = 3;
// Both draw text from the one rasterizer; filtering differs on sprites that sit between pixels or
// are drawn at another size (5.4% at most on these screens): a few percent of full scale, no more.
constexpr double kMaxRms = 0.06;
// Text alone: the same pixels, but for the rounding of the two blends (premultiplied in GL).
constexpr int kMostTextDifference = 3;

struct Screen {
    float width;
    float height;
};

class GlMatchesSoftwareTest : public EngineFixture {
protected:
    engine::Node* startGame(int game) {
        HelloWorld* root = HelloWorld::create(game, kDeadServer);
        EXPECT_NE(root, nullptr);
        scene()->addChild(root);
        return root->getChildrenCount() ? root->getChildren().front().get() : nullptr;
    }

    /// Both renderers draw the Director's current frame; the failure names the frame.
    void expectSamePicture(engine::EglOffscreenTarget& gl, engine::SdlOffscreenTarget& software,
                           const std::string& frame) {
        engine::Director* director = engine::Director::getInstance();
        gl.renderFrame(director->getDrawList(), director->getFrameScale());
        software.renderFrame(director->getDrawList(), director->getFrameScale());
        std::vector<uint8_t> glPixels;
        gl.readPixels(glPixels);
        std::vector<uint8_t> softwarePixels;
        for (int y = 0; y < software.getHeight(); ++y) {
            for (int x = 0; x < software.getWidth(); ++x) {
                engine::Color4B pixel = software.pixelAt(x, y);
                softwarePixels.insert(softwarePixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
            }
        }
        double rms = rmsDifference(glPixels, softwarePixels);
        EXPECT_LE(rms, kMaxRms) << frame << ": gl and software differ by " << rms * 100 << "% RMS";
    }
};

TEST_F(GlMatchesSoftwareTest, EveryStartScreenLooksTheSameAtTwoScreenSizes) {
    for (Screen screen : {Screen{720, 1280}, Screen{540, 1200}}) {
        const int width = static_cast<int>(screen.width);
        const int height = static_cast<int>(screen.height);
        MINIGAMES_GL_TARGET_OR_SKIP(gl, width, height);
        auto software = engine::SdlOffscreenTarget::create(width, height);
        ASSERT_TRUE(software);
        for (int game = 1; game <= GameCatalog::count(); ++game) {
            engine::Director::getInstance()->reset();
            setScreenSize(screen.width, screen.height);
            srand48(1);
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
            ASSERT_NE(startGame(game), nullptr) << "game " << game;
            step(kSettleFrames);
            expectSamePicture(*gl, *software,
                              "game " + std::to_string(game) + " start screen at " + std::to_string(width) +
                                  "x" + std::to_string(height));
        }
    }
}

TEST_F(GlMatchesSoftwareTest, TextIsTheSamePixelsInBothRenderers) {
    // Labels of several sizes, colours, fades and alignments, wrapped or not, some placed between
    // pixels, over a background of two colours: both renderers draw each raster pixel on one screen
    // pixel, and blend it alike but for rounding.
    struct Case {
        const char* text;
        float size;
        engine::Size box;
        engine::TextHAlignment alignment;
        engine::Vec2 position;
        engine::Color4B colour;
    };
    const Case cases[] = {
        {"Score: 1234",
         40,
         engine::Size::ZERO,
         engine::TextHAlignment::LEFT,
         {120.5f, 1100.25f},
         {255, 255, 255, 255}},
        {"Best 99",
         24,
         engine::Size::ZERO,
         engine::TextHAlignment::LEFT,
         {400.3f, 1000.7f},
         {255, 220, 0, 255}},
        {"a wrapped line of text, centred",
         30,
         {300, 0},
         engine::TextHAlignment::CENTER,
         {360, 800},
         {0, 0, 0, 255}},
        {"RIGHT", 60, {400, 0}, engine::TextHAlignment::RIGHT, {300.5f, 600.5f}, {200, 40, 90, 160}},
        {"+1 Sec", 36, engine::Size::ZERO, engine::TextHAlignment::LEFT, {500, 300}, {90, 255, 120, 90}},
    };
    for (const float width : {720.0f, 1080.0f}) {
        const float height = width * 16 / 9;
        engine::Director::getInstance()->reset();
        setScreenSize(width, height);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        auto* top = engine::LayerColor::create(engine::Color4B{40, 90, 200, 255}, 720, 640);
        top->setPosition(0, 640);
        scene()->addChild(top);
        scene()->addChild(engine::LayerColor::create(engine::Color4B{230, 200, 150, 255}, 720, 640));
        for (const Case& c : cases) {
            engine::Label* label =
                engine::Label::createWithTTF(c.text, "fonts/UVNBanhMi.TTF", c.size, c.box, c.alignment);
            label->setPosition(c.position);
            label->setTextColor(c.colour);
            scene()->addChild(label);
        }
        step();
        const int pixelsWide = static_cast<int>(width);
        const int pixelsHigh = static_cast<int>(height);
        MINIGAMES_GL_TARGET_OR_SKIP(gl, pixelsWide, pixelsHigh);
        auto software = engine::SdlOffscreenTarget::create(pixelsWide, pixelsHigh);
        ASSERT_TRUE(software);
        engine::Director* director = engine::Director::getInstance();
        gl->renderFrame(director->getDrawList(), director->getFrameScale());
        software->renderFrame(director->getDrawList(), director->getFrameScale());
        std::vector<uint8_t> glPixels;
        gl->readPixels(glPixels);
        const std::vector<uint8_t> softwarePixels = software->pixels();
        int largest = 0;
        for (size_t i = 0; i < glPixels.size(); ++i) {
            if (i % 4 != 3) {
                largest = std::max(largest, std::abs(int(glPixels[i]) - int(softwarePixels[i])));
            }
        }
        EXPECT_LE(largest, kMostTextDifference) << "at " << width << " pixels wide";
    }
}

TEST(GlDrawCallsTest, EveryGameInPlayTakesAtMostSixDrawCallsAFrameAlsoAfterTheOthers) {
    // One renderer for a whole session, as in the window: each game's images share pages with each
    // other, not with what the games before it left free.
    constexpr int kMostDrawCalls = 6;
    constexpr int kCountedFrames = 60;
    MINIGAMES_GL_TARGET_OR_SKIP(gl, 720, 1280);
    for (int game : {1, 2, 3, 4, 5, 6, 7, 8, 2, 5}) {
        BotSession session(game, 720, 1280, MINIGAMES_TEST_ASSET_DIR);
        ASSERT_TRUE(session.isPlayable()) << "game " << game;
        session.frames(kPlayFrames);
        engine::Director* director = engine::Director::getInstance();
        int most = 0;
        for (int frame = 0; frame < kCountedFrames; ++frame) {
            session.frame();
            gl->renderFrame(director->getDrawList(), director->getFrameScale());
            most = std::max(most, gl->getRenderer().getFrameStats().drawCalls);
        }
        EXPECT_LE(most, kMostDrawCalls) << "game " << game;
    }
}

TEST_F(GlMatchesSoftwareTest, GameEightInPlayLooksTheSame) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, 720, 1280);
    auto software = engine::SdlOffscreenTarget::create(720, 1280);
    ASSERT_TRUE(software);
    engine::Node* view = startGame(8);
    ASSERT_NE(view, nullptr);
    std::unique_ptr<GameBot> bot = GameBots::make(8, view, kBotSeed);
    ASSERT_TRUE(bot);
    for (int frame = 1; frame <= kPlayFrames; ++frame) {
        bot->beforeFrame(1.0f / 60);
        step();
        if (frame % kCompareEvery == 0) {
            expectSamePicture(*gl, *software, "game 8 in play, frame " + std::to_string(frame));
        }
    }
}

} // namespace
