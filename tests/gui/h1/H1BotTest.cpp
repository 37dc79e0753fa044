/*
 * Plays whole games of H1 through a bot that acts before every frame, once crossing as long as it
 * can and once missing on purpose.
 */
#include "bots/H1Bot.h"
#include "tests/gui/h1/H1Fixture.h"

namespace {

class H1BotTest : public H1Fixture {};

TEST_F(H1BotTest, CrossesPlatformAfterPlatformWithoutFalling) {
    H1Bot bot(view);
    for (int frame = 0; frame < 60 * 30; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    EXPECT_EQ(bot.getGames(), 1);
    EXPECT_EQ(bot.getFalls(), 0);
    // Thirty seconds must bring at least five crossings, so a bot that merely stands still and
    // never falls does not pass.
    EXPECT_GE(bot.getCrossings(), 5);
    EXPECT_EQ(view->getScore(), bot.getCrossings());
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: " + std::to_string(view->getScore()));
    // The runner stays 100 points from the left edge of the screen however far it went.
    EXPECT_NEAR(screenX(runner()), 100.0f, 1e-3f);
}

TEST_F(H1BotTest, MissingOnPurposeEndsGamesWithTheCrossingsAsScoreAndPlaysAgain) {
    H1Bot bot(view);
    bot.setMissAfter(3);
    for (int frame = 0; frame < 60 * 60; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    // Two final scores show that a game was restarted after a fall and reached the same score
    // again.
    ASSERT_GE(bot.getFinalScores().size(), 2u);
    for (int score : bot.getFinalScores()) {
        EXPECT_EQ(score, 3);
    }
    EXPECT_GE(bot.getGames(), 3);
    EXPECT_GE(bot.getFalls(), 2);
}

} // namespace
