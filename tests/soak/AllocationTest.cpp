// A game launched through the root layer and played by its bot for a few simulated minutes,
// through deaths, continues, end screens and restarts: once the first minute has warmed the pools,
// no frame allocates, the bot's taps on the menus included.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bots/H4Bot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/soak/SoakBots.h"
#include "tests/soak/SoakFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EveryGame.h"

namespace {

constexpr float kDt = 1.0f / 60;         // seconds per frame
constexpr int kWarmUpFrames = 60 * 60;   // the first minute may allocate
constexpr int kPlayFrames = 4 * 60 * 60; // four minutes counted after it

class AllocationTest : public SoakFixture {
protected:
    void SetUp() override {
        SoakFixture::SetUp();
        engine::Audio::set(std::make_unique<engine::SilentAudioEngine>());
        // As in a release build, where the debug log is off: a written line is a string of its own.
        engine::setLogSink([](const std::string&) {});
        engine::setDebugLogEnabled(false);
    }
};

TEST_P(AllocationTest, NoFrameAllocatesAfterTheFirstMinute) {
    const int game = GetParam();
    std::unique_ptr<GameBot> bot = launchWithSoakBot(game, scene());
    ASSERT_NE(bot, nullptr);

    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        bot->beforeFrame(kDt);
        step(1, kDt);
    }
    const int gamesBefore = bot->getResult().games;
    auto* h4 = dynamic_cast<H4Bot*>(bot.get());
    const int continuesBefore = h4 ? h4->getContinues() : 0;
    long allocations = 0;
    int allocatingFrames = 0;
    int firstAllocatingFrame = -1;
    for (int frame = 0; frame < kPlayFrames; ++frame) {
        const long before = AllocationCounter::total();
        bot->beforeFrame(kDt);
        step(1, kDt);
        const long made = AllocationCounter::total() - before;
        if (made > 0) {
            allocations += made;
            ++allocatingFrames;
            if (firstAllocatingFrame < 0) {
                firstAllocatingFrame = kWarmUpFrames + frame;
            }
        }
    }

    const BotResult result = bot->getResult();
    std::printf("game %d: %ld allocations in %d frames (first in frame %d); %d games, %d deaths\n", game,
                allocations, allocatingFrames, firstAllocatingFrame, result.games, result.deaths);
    EXPECT_EQ(allocations, 0) << allocatingFrames << " frames allocated, the first was frame "
                              << firstAllocatingFrame;
    EXPECT_GE(result.games - gamesBefore, 1) << "the counted minutes should include a restart";
    if (h4) {
        EXPECT_GE(h4->getContinues() - continuesBefore, 1) << "the counted minutes should include a continue";
    }
}

INSTANTIATE_TEST_SUITE_P(AllocationFreeGames, AllocationTest, everyGame(), gameTestName);

} // namespace
