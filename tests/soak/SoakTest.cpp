// Every game played by its bot for thirty simulated minutes, through the root layer as at launch,
// restarting after every end screen, and for ten more under random touches. Under the asan preset a
// crash, a sanitizer report or a leak fails the run; here the tree must stay bounded and the bot must
// have come round to new games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/HelloWorld.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "tests/soak/SoakBots.h"
#include "tests/soak/SoakFixture.h"
#include "tests/support/EveryGame.h"

namespace {

constexpr float kDt = 1.0f / 60;            // seconds per frame
constexpr int kFrames = 30 * 60 * 60;       // thirty minutes
constexpr int kCountEvery = 30;             // frames between two counts of the tree
constexpr int kNodeCap = 5000;              // far above any game's tree, far below a leak
constexpr int kRandomFrames = 10 * 60 * 60; // ten minutes
constexpr int kRandomTouchEvery = 15;       // frames: four touches a second
constexpr int kRandomGestures = 6;          // one in six wanders, one in six is cancelled
/// Node counts by type name below node, for the message of a failure.
void countTypes(const engine::Node* node, std::map<std::string, size_t>& counts) {
    ++counts[node->getTypeName()];
    for (const auto& child : node->getChildren()) {
        countTypes(child.get(), counts);
    }
}

std::string commonestTypes(const engine::Node* root) {
    std::map<std::string, size_t> counts;
    countTypes(root, counts);
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const auto& [type, count] : counts) {
        ranked.emplace_back(count, type);
    }
    std::sort(ranked.rbegin(), ranked.rend());
    std::string text;
    for (size_t i = 0; i < ranked.size() && i < 3; ++i) {
        text += (i ? ", " : "") + ranked[i].second + " x" + std::to_string(ranked[i].first);
    }
    return text;
}

size_t countNodes(const engine::Node* node) {
    size_t count = 1;
    for (const auto& child : node->getChildren()) {
        count += countNodes(child.get());
    }
    return count;
}

using SoakTest = SoakFixture;

TEST_P(SoakTest, ThirtyMinutesOfPlayRestartEveryEndWithoutTheTreeGrowing) {
    const int game = GetParam();
    HelloWorld* root = HelloWorld::create(game, kSoakAdServer);
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    if (root->getChildrenCount() == 0) {
        GTEST_SKIP() << "game " << game << " has no main view in this build";
    }
    std::unique_ptr<GameBot> bot = soakBot(game, root->getChildren().front().get());
    if (!bot) {
        GTEST_SKIP() << "game " << game << " has no bot in this build";
    }

    size_t firstHalfMax = 0;
    size_t secondHalfMax = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        bot->beforeFrame(kDt);
        step(1, kDt);
        if (frame % kCountEvery == 0) {
            size_t& max = frame < kFrames / 2 ? firstHalfMax : secondHalfMax;
            max = std::max(max, countNodes(scene()));
        }
    }

    const BotResult result = bot->getResult();
    const size_t maxNodes = std::max(firstHalfMax, secondHalfMax);
    RecordProperty("maxNodes", static_cast<int>(maxNodes));
    RecordProperty("games", result.games);
    std::printf("game %d: %d games, %d deaths, at most %zu nodes (first half %zu, second half %zu)\n", game,
                result.games, result.deaths, maxNodes, firstHalfMax, secondHalfMax);
    EXPECT_GE(result.games, 3) << "the bot should have come through end screens to new games";
    EXPECT_LE(maxNodes, static_cast<size_t>(kNodeCap)) << "most nodes: " << commonestTypes(scene());
    // Pools and effects settle within the first quarter of an hour; a second half that needs much
    // more than the first keeps something from every game. The peak itself varies with how many
    // actors happen to be on screen at once, so a quarter is allowed for that.
    EXPECT_LE(secondHalfMax, firstHalfMax + firstHalfMax / 4)
        << "the tree grows from game to game; most nodes: " << commonestTypes(scene());
}

TEST_P(SoakTest, TenMinutesOfRandomTouchesNeitherCrashNorGrowTheTree) {
    const int game = GetParam();
    HelloWorld* root = HelloWorld::create(game, kSoakAdServer);
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    if (root->getChildrenCount() == 0) {
        GTEST_SKIP() << "game " << game << " has no main view in this build";
    }
    // Its own generator: the games draw from lrand48, and the monkey must not shift their draws.
    std::mt19937 random(kSoakBotSeed + static_cast<unsigned>(game));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::uniform_real_distribution<float> x(0.0f, visible.width);
    std::uniform_real_distribution<float> y(0.0f, visible.height);
    std::uniform_int_distribution<int> gesture(0, kRandomGestures - 1);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    size_t maxNodes = 0;
    for (int frame = 0; frame < kRandomFrames; ++frame) {
        if (frame % kRandomTouchEvery == 0) {
            const engine::Vec2 from(x(random), y(random));
            dispatcher->dispatchTouchBegan(0, from);
            // Now and then a finger that wanders before it lifts, or is cancelled.
            switch (gesture(random)) {
            case 0:
                dispatcher->dispatchTouchMoved(0, engine::Vec2(x(random), y(random)));
                dispatcher->dispatchTouchEnded(0, engine::Vec2(x(random), y(random)));
                break;
            case 1:
                dispatcher->dispatchTouchCancelled(0, from);
                break;
            default:
                dispatcher->dispatchTouchEnded(0, from);
                break;
            }
        }
        step(1, kDt);
        if (frame % kCountEvery == 0) {
            maxNodes = std::max(maxNodes, countNodes(scene()));
        }
    }
    RecordProperty("maxNodes", static_cast<int>(maxNodes));
    std::printf("game %d under random touches: at most %zu nodes\n", game, maxNodes);
    EXPECT_LE(maxNodes, static_cast<size_t>(kNodeCap)) << "most nodes: " << commonestTypes(scene());
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SoakTest, everyGame(), gameTestName);

} // namespace
