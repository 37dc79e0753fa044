// A frame of five seconds, as when a phone wakes up, in the middle of every game's play: the game
// plays on afterwards and what it stored is still there.
#include <string>

#include "FaultFixture.h"
#include "tests/support/EveryGame.h"

namespace {

constexpr float kWakeUpDt = 5.0f;         // seconds
constexpr int kFramesBefore = 20 * 60;    // twenty seconds of play
constexpr int kFramesAfter = 5 * 60 * 60; // five minutes of play

class WakeUpFrameTest : public FaultFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WakeUpFrameTest, GamePlaysOnAfterAFiveSecondFrame) {
    if (!launch(GetParam())) {
        GTEST_SKIP() << "game " << GetParam() << " has no view or no bot in this build";
    }
    play(kFramesBefore);
    const BotResult before = progress();
    play(1, kWakeUpDt);
    play(kFramesAfter);
    expectStillPlaying(before);
    EXPECT_EQ(storedGold(), UserVO::getGold());
}

INSTANTIATE_TEST_SUITE_P(EveryGame, WakeUpFrameTest, everyGame(), gameTestName);

} // namespace
