#include <vector>

#include "bots/G2Bot.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_LineItem.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g2/mainGame/G2_TrapItem.h"
#include "tests/gui/g2/G2Fixture.h"

namespace {

class G2BotTest : public G2Fixture {
protected:
    /// Whether every line item draws the line of the rules at the same height of the column.
    bool linesMatchTheRules() const {
        const std::vector<st_G2_Line> lines = logic()->getLines();
        const auto& items = view->getLineItems();
        if (items.size() != lines.size()) {
            return false;
        }
        for (size_t j = 0; j < items.size(); ++j) {
            const auto& pieces = items[j]->getItems();
            if (pieces.size() != lines[j].grounds.size()) {
                return false;
            }
            for (size_t i = 0; i < pieces.size(); ++i) {
                const bool trap = dynamic_cast<G2_TrapItem*>(pieces[i].get()) != nullptr;
                if (trap != (lines[j].grounds[i].kind == st_G2_Ground::TRAP)) {
                    return false;
                }
            }
        }
        return true;
    }

    /// Plays frames with the bot, checking the view against the rules before every frame.
    void play(G2Bot& bot, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            bot.beforeFrame(kDt);
            ASSERT_TRUE(linesMatchTheRules()) << "frame " << frame;
            step(1, kDt);
        }
    }
};

TEST_F(G2BotTest, PlaysWholeRoundsAndRestarts) {
    // On the path alone a quick player gains more from the clocks than the countdown takes, so the
    // bot strays every fourth jump to let the rounds end.
    G2Bot bot(view, 4);
    play(bot, 64 * 120);
    ASSERT_GE(bot.getFinalScores().size(), 2u);
    EXPECT_GE(bot.getGames(), 3);
    int scored = 0;
    for (int score : bot.getFinalScores()) {
        EXPECT_GT(score, 10);
        scored += score;
    }
    EXPECT_LT(scored, bot.getJumps()) << "some jumps ended on traps";
}

TEST_F(G2BotTest, OnThePathEveryJumpScores) {
    G2Bot bot(view);
    play(bot, 64 * 10);
    EXPECT_TRUE(bot.getFinalScores().empty());
    EXPECT_EQ(logic()->getGameInfo()->score, bot.getJumps());
    EXPECT_GT(bot.getJumps(), 30);
}

} // namespace
