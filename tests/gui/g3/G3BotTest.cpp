/*
 * Lets the bot play G3 frame by frame, with its turn before each frame of the engine. The first
 * test uses a player's pace with some wrong presses over two rounds; the second presses faster
 * than the belt can finish a step and checks that no bite is lost.
 */
#include "bots/G3Bot.h"
#include <cmath>
#include <string>

#include "tests/gui/g3/G3Fixture.h"

namespace {

class G3BotTest : public G3Fixture {};

TEST_F(G3BotTest, TheBotPlaysWholeRoundsThroughTheScreens) {
    createView();
    G3Bot bot(view, 0.25f, 10);
    constexpr float kFrame = 1.0f / 60;
    // At most 60 s of game time, ample for two rounds of 20 s; a stuck bot ends the loop and fails
    // the next check.
    for (int frame = 0; frame < 60 * 60 && bot.getFinalScores().size() < 2; ++frame) {
        bot.beforeFrame(kFrame);
        step(1, kFrame);
    }
    ASSERT_EQ(bot.getFinalScores().size(), 2u);
    EXPECT_EQ(bot.getGames(), 3) << "started, restarted after the first end and after the second";
    for (int score : bot.getFinalScores()) {
        // Four presses a second for twenty seconds, one in ten of them wrong.
        EXPECT_GE(score, 70);
        EXPECT_LE(score, 73);
    }
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(timeText(), "20.00") << "the third round waits for its first press";
}

TEST_F(G3BotTest, ABotPressingFasterThanTheBeltMovesLosesNoDish) {
    createView();
    G3Bot bot(view, 0.05f);
    constexpr float kFrame = 1.0f / 60;
    for (int frame = 0; frame < 30 * 60 && bot.getFinalScores().empty(); ++frame) {
        bot.beforeFrame(kFrame);
        step(1, kFrame);
    }
    ASSERT_EQ(bot.getFinalScores().size(), 1u);
    // A press every 0.05 s for 20 s makes about 400, four of them within the 0.2 s of one belt
    // step.
    EXPECT_GE(bot.getFinalScores().front(), 390);
    EXPECT_EQ(bot.getFinalScores().front(), bot.getPresses()) << "every press ate a dish";
    EXPECT_FLOAT_EQ(std::fmod(view->getBelt()->getPositionX(), 170.0f), 0.0f);
    EXPECT_NE(findLabel(std::to_string(bot.getPresses())), nullptr) << "the end screen shows the score";
}

} // namespace
