#include <string>

#include "bots/G1Bot.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g1/mainGame/GameLogic.h"
#include "tests/support/EngineFixture.h"

namespace {

class G1BotTest : public EngineFixture {};

TEST_F(G1BotTest, TheBotPlaysWholeRoundsThroughTheScreens) {
    G1_MainGameView* view = G1_MainGameView::create();
    scene()->addChild(view);
    step();
    G1Bot bot(view);
    constexpr float kDt = 1.0f / 60;
    // Three rounds of at most a minute each, with their end screens.
    for (int frame = 0; frame < 60 * 60 * 3 && bot.getFinalScores().size() < 2; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    ASSERT_EQ(bot.getFinalScores().size(), 2u);
    EXPECT_EQ(bot.getGames(), 3) << "started, restarted after the first end and after the second";
    for (int score : bot.getFinalScores()) {
        // Eighty jumps in twenty seconds, nearly every one of them onto an item.
        EXPECT_GT(score, 40);
    }
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(view->getTimeLabel()->getString(), "Time: 20.00") << "the third round waits for its first jump";
    EXPECT_GT(bot.getJumps(), 100);
}

} // namespace
