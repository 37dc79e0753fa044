#include "bots/G4Bot.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "tests/support/EngineFixture.h"

namespace {

class G4BotTest : public EngineFixture {};

TEST_F(G4BotTest, TheBotPlaysWholeRoundsThroughTheScreensWithoutFalling) {
    G4_MainGameView* view = G4_MainGameView::create();
    scene()->addChild(view);
    step();
    G4Bot bot(view);
    constexpr float kDt = 1.0f / 60;
    // Rounds of 20 seconds and a little more for each clock picked up.
    for (int frame = 0; frame < 60 * 60 * 4 && bot.getFinalScores().size() < 2; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    for (int frame = 0; frame < 90; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    ASSERT_EQ(bot.getFinalScores().size(), 2u);
    EXPECT_EQ(bot.getGames(), 3) << "started, restarted after the first end and after the second";
    EXPECT_EQ(bot.getFalls(), 0);
    for (int score : bot.getFinalScores()) {
        // Sixty actions in twenty seconds, most of them double jumps.
        EXPECT_GT(score, 80);
    }
    EXPECT_GT(bot.getJumps(), 0);
    EXPECT_GT(bot.getDoubleJumps(), bot.getJumps());
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
}

TEST_F(G4BotTest, FallingOnPurposeLandsInAGapAndPlaysOnAfterTheRecovery) {
    G4_MainGameView* view = G4_MainGameView::create();
    scene()->addChild(view);
    step();
    G4Bot bot(view);
    bot.setFallEvery(5);
    constexpr float kDt = 1.0f / 60;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    EXPECT_GE(bot.getFalls(), 2);
    const int actions = bot.getJumps() + bot.getDoubleJumps();
    // A fall is asked for once in five actions, and only where a gap lies within reach.
    EXPECT_LE(bot.getFalls(), actions / 5);
    EXPECT_GT(G4_GameLogic::getInstance()->getScore(), 0);
}

} // namespace
