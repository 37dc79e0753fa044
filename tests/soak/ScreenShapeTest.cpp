// Every game on screens of absurd shapes, which the view letterboxes at the edges of its range of
// visible widths: launched through the root layer as at start-up and played by its bot, each lays
// itself out within the screen and plays on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/shell/HelloWorld.h"
#include "engine/director/Director.h"
#include "tests/soak/SoakBots.h"
#include "tests/soak/SoakFixture.h"
#include "tests/support/EveryGame.h"

namespace {

constexpr float kDt = 1.0f / 60;     // seconds per frame
constexpr int kFrames = 3 * 60 * 60; // three minutes

struct Shape {
    const char* name;
    float width; // pixels
    float height;
    float visibleWidth; // points
};

constexpr Shape kShapes[] = {
    {"Sliver96x1280", 96, 1280, engine::Director::kMinVisibleWidth},
    {"Column1x8192", 1, 8192, engine::Director::kMinVisibleWidth},
    {"Strip8192x1", 8192, 1, engine::Director::kMaxVisibleWidth},
    {"Landscape2048x1536", 2048, 1536, engine::Director::kMaxVisibleWidth},
};

class ScreenShapeTest : public SoakEngineFixture,
                        public ::testing::WithParamInterface<std::tuple<int, Shape>> {};

TEST_P(ScreenShapeTest, EveryGamePlaysAtTheEdgesOfTheVisibleWidth) {
    const auto [game, shape] = GetParam();
    setScreenSize(shape.width, shape.height);
    ASSERT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(shape.visibleWidth, 1280));
    HelloWorld* root = HelloWorld::create(game, kSoakAdServer);
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    ASSERT_GT(root->getChildrenCount(), 0u) << "game " << game << " has no main view";
    engine::Node* view = root->getChildren().front().get();
    std::unique_ptr<GameBot> bot = soakBot(game, view);
    ASSERT_NE(bot, nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
        bot->beforeFrame(kDt);
        step(1, kDt);
    }
    const BotResult result = bot->getResult();
    EXPECT_TRUE(view->isInScene());
    EXPECT_TRUE(result.games > 1 || result.score > 0)
        << "neither a new game nor a score: " << result.games << " games, score " << result.score;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ScreenShapeTest,
                         ::testing::Combine(everyGame(), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Shape>>& paramInfo) {
                             return "Game" + std::to_string(std::get<0>(paramInfo.param)) +
                                    std::get<1>(paramInfo.param).name;
                         });

} // namespace
