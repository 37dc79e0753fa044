/*
 * Lets the bot play the real game view and checks its taps, deaths and spending. The bot acts in
 * beforeFrame, and the frame is stepped after it, so a tap is already in effect when that frame
 * runs.
 */
#include "bots/H4Bot.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "tests/gui/h4/H4Fixture.h"

namespace {

class H4BotTest : public H4Fixture {};

TEST_F(H4BotTest, PlaysThroughDeathsContinuesAndRestartsWithTheCoinsItHas) {
    H4Bot bot(view, 3);
    int framesOnAWall = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
        if (view->getCharState() == H4_MainGameView::kOnLeftWall ||
            view->getCharState() == H4_MainGameView::kOnRightWall) {
            ++framesOnAWall;
        }
    }
    EXPECT_GE(bot.getGames(), 2);
    // A further game begins only after a death has ended the one before, while the last game may
    // still be running without one.
    EXPECT_GE(bot.getDeaths(), bot.getGames() - 1);
    // 50 coins pay for the continues at 10, 15 and 20, and for balls at 3 each.
    EXPECT_GE(bot.getContinues(), 1);
    EXPECT_LE(bot.getContinues(), 3);
    EXPECT_GE(UserVO::getGold(), 0);
    EXPECT_LT(UserVO::getGold(), 50);
    EXPECT_GT(framesOnAWall, 0);
}

TEST_F(H4BotTest, LeapsAwayFromABirdComingDownItsWall) {
    H4Bot bot(view, 1);
    bot.beforeFrame(kDt); // presses start
    step(1, kDt);
    ASSERT_EQ(view->getCharState(), H4_MainGameView::kOnLeftWall);
    view->callEmnemy(26);
    H4_Bird* bird = view->getBirds().back();
    // Without its own flight the bird stays exactly 150 points above the figure when the bot
    // looks.
    bird->stopAllActions();
    bird->setPosition(figure()->getPositionX(), figure()->getPositionY() + 150.0f);
    const int tapsBefore = bot.getTaps();
    bot.beforeFrame(kDt);
    EXPECT_EQ(bot.getTaps(), tapsBefore + 1);
    EXPECT_EQ(view->getCharState(), H4_MainGameView::kInFlight);
}

TEST_F(H4BotTest, WithAFixedIntervalTapsOnItsBeat) {
    H4Bot bot(view, 1);
    bot.setFixedTapInterval(0.4f);
    bot.beforeFrame(kDt); // presses start
    step(1, kDt);
    const int tapsBefore = bot.getTaps();
    for (int frame = 0; frame < 120 && view->getCharState() != H4_MainGameView::kDead; ++frame) {
        bot.beforeFrame(kDt);
        step(1, kDt);
    }
    // Five beats of 0.4 seconds fill two seconds, which is 120 frames at 60 a second.
    EXPECT_EQ(bot.getTaps() - tapsBefore, 5);
}

} // namespace
