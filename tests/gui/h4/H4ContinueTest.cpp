/*
 * Follows a death in the H4 game through the fall, the continue panel and the two ways out of it.
 * The tests start a game, hang a cot on the figure and step frames until the panel shows. Then the
 * OK button pays and plays on, or the close button ends the game. The price is 10 coins plus 5 for
 * each continue already bought in that game. Coins belong to UserVO and not to the view, and the
 * last test follows them through a settings file.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/runtime/ActionManager.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "tests/gui/h4/H4Fixture.h"

namespace {

using View = H4_MainGameView;

class H4ContinueTest : public H4Fixture {};

TEST_F(H4ContinueTest, DeathShowsThePanelTwoSecondsLaterAndStopsPlay) {
    start();
    step(1, kDt);
    hangCotOnFigure();
    step(1, kDt);
    step(1, kDt);
    ASSERT_EQ(view->getCharState(), View::kDead);
    EXPECT_TRUE(view->getIsRunning());
    const float playTime = view->getPlayTime();
    // With frames of 1/60 s, 110 of them make about 1.83 s, just short of the two seconds before
    // the panel.
    step(110, kDt);
    EXPECT_FALSE(view->getPanel()->isVisible());
    ASSERT_TRUE(stepUntilPanel());
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    // The fall counts towards the time played, the panel does not.
    EXPECT_NEAR(view->getPlayTime() - playTime, 2.0f, 0.05f);
    const float atPanel = view->getPlayTime();
    step(120, kDt);
    EXPECT_FLOAT_EQ(view->getPlayTime(), atPanel);
    EXPECT_EQ(view->getCostLabel()->getString(), "10");
}

TEST_F(H4ContinueTest, FiftyCoinsPayTenFifteenAndTwentyThenTheFourthDeathEndsTheGame) {
    start();
    step(1, kDt);
    struct Death {
        const char* price;
        int coinsAfter;
    };
    // 50 - 10 = 40, 40 - 15 = 25 and 25 - 20 = 5, so the fourth price of 25 is out of reach.
    const Death deaths[] = {{"10", 40}, {"15", 25}, {"20", 5}};
    for (const Death& death : deaths) {
        // A bird (26) and a cot (91) join before the death, which gives the continue something to
        // clear.
        view->callEmnemy(26);
        view->callEmnemy(91);
        dieAndWaitForPanel();
        const int score = view->getScore();
        EXPECT_EQ(view->getCostLabel()->getString(), death.price);
        press(view->getOkBtn());
        EXPECT_EQ(UserVO::getGold(), death.coinsAfter);
        // With one continue bought this is 1 * 5 + 10 = 15, the price on the next panel.
        EXPECT_EQ(view->getContinuePrice(), view->getContinueCount() * 5 + 10);
        EXPECT_FALSE(view->getPanel()->isVisible());
        EXPECT_TRUE(view->getIsRunning());
        EXPECT_TRUE(view->getPauseBtn()->isVisible());
        // A new figure on the left wall at 200 with one ball, nothing else in play.
        EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
        EXPECT_FLOAT_EQ(figure()->getPositionY(), 200.0f);
        EXPECT_FLOAT_EQ(view->getWorld()->getPositionY(), 0.0f);
        EXPECT_EQ(view->getBallCount(), 1);
        EXPECT_EQ(actorsInPlay(), 0u);
        // The one child is the figure; a full restart has the ground picture here as well.
        EXPECT_EQ(view->getWorld()->getChildrenCount(), 1u);
        EXPECT_EQ(view->getVelocity(), engine::Vec2(0.0f, 300.0f));
        step(1, kDt);
        EXPECT_GE(view->getScore(), score);
        EXPECT_EQ(view->getScoreLabel()->getString(), "Score: " + std::to_string(view->getScore()));
    }

    dieAndWaitForPanel();
    EXPECT_EQ(view->getCostLabel()->getString(), "25");
    EXPECT_EQ(view->getContinueCount(), 3);
    press(view->getOkBtn());
    step(1, kDt);
    EXPECT_EQ(UserVO::getGold(), 5);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    const std::vector<std::string> shown = labelTexts(view->getEndGameLayer());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(view->getScore())), shown.end());
    EXPECT_EQ(actorsInPlay(), 0u);
}

TEST_F(H4ContinueTest, AContinuedFigureClimbsUnskewedWithoutItsBubble) {
    start();
    step(1, kDt);
    press(view->getBallBtn());
    step(1, kDt);
    ASSERT_TRUE(figure()->isInball());
    // About 330 frames, half a second more than the bubble lasts. A cot cannot kill the figure
    // inside it, so the wait must come before the death.
    step(static_cast<int>(5.5f / kDt), kDt); // the bubble wears off
    dieAndWaitForPanel();
    ASSERT_FLOAT_EQ(figure()->getSkewY(), -1.0f);
    press(view->getOkBtn());
    step(1, kDt);

    EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
    EXPECT_FLOAT_EQ(figure()->getSkewY(), 0.0f);
    EXPECT_FLOAT_EQ(figure()->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(figure()->getRotation(), 100.0f);
    EXPECT_FALSE(figure()->isInball());
    // Climbing: the body plays its animation again, and the figure no longer falls.
    const engine::Node* body = figure()->getChildren().front().get();
    // Zero actions would mean a frozen body, two an animation started on top of the old one.
    EXPECT_EQ(engine::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(body),
              1u);
    step(120, kDt);
    // The figure climbs in the world while the world sinks by the same amount, so the sum is its
    // height on the screen.
    EXPECT_NEAR(figure()->getPositionY() + view->getWorld()->getPositionY(), 200.0f, 0.01f);
}

// The purse must hold more than the price: 10 coins against a price of 10 end the game, and
// nothing is taken.
TEST_F(H4ContinueTest, ExactlyTheContinuePriceIsNotEnough) {
    UserVO::setGold(10);
    start();
    step(1, kDt);
    dieAndWaitForPanel();
    press(view->getOkBtn());
    step(1, kDt);
    EXPECT_EQ(UserVO::getGold(), 10);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(view->getPanel()->isVisible());
}

TEST_F(H4ContinueTest, CloseEndsTheGameAndARestartPricesTenAgain) {
    start();
    step(1, kDt);
    dieAndWaitForPanel();
    // One paid continue moves the price to 15, so the 10 after the restart shows that the count
    // began again.
    press(view->getOkBtn());
    step(1, kDt);
    dieAndWaitForPanel();
    EXPECT_EQ(view->getCostLabel()->getString(), "15");
    press(view->getCloseBtn());
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    step(1, kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(UserVO::getGold(), 40);

    // The end screen's close button is the only way on.
    tap({20.0f, 20.0f});
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    press(buttonWithImage("common/close.png", view->getEndGameLayer()));
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
    step(1, kDt);
    EXPECT_EQ(view->getCostLabel()->getString(), "10");
    EXPECT_EQ(view->getScore(), 0);
}

TEST_F(H4ContinueTest, RestartDuringTheFallDoesNotBringThePanelIntoTheNewGame) {
    start();
    step(1, kDt);
    dieAndWaitForPanel();
    press(view->getOkBtn());
    step(1, kDt);
    hangCotOnFigure();
    step(2, kDt);
    ASSERT_EQ(view->getCharState(), View::kDead);
    press(view->getPauseBtn());
    press(buttonWithText("RESTART"));
    // Three seconds outlast the two-second delay, so one left over from the old game would have
    // shown its panel by now.
    step(180, kDt);
    EXPECT_FALSE(view->getPanel()->isVisible());
    EXPECT_TRUE(view->getIsRunning());
}

TEST_F(H4ContinueTest, APauseDuringTheFallThenContinueLeavesTheGameStoppedUnderThePanel) {
    start();
    step(1, kDt);
    hangCotOnFigure();
    step(2, kDt);
    ASSERT_EQ(view->getCharState(), View::kDead);
    step(30, kDt);
    press(view->getPauseBtn());
    const float pausedAt = view->getPlayTime();
    step(180, kDt);
    EXPECT_FALSE(view->getPanel()->isVisible()) << "the fall waits for the pause to end";
    EXPECT_FLOAT_EQ(view->getPlayTime(), pausedAt);

    press(buttonWithText("CONTINUE"));
    ASSERT_TRUE(stepUntilPanel());
    const float atPanel = view->getPlayTime();
    const int score = view->getScore();
    // The fall had run for 2 + 30 frames before the pause, which leaves 2 - 32 / 60, about 1.47 s.
    // The tolerance is three frames.
    EXPECT_NEAR(atPanel - pausedAt, 2.0f - 32 * kDt, 0.05f) << "the rest of the fall";

    // Paused again over the panel (as the host does when the app loses focus), then CONTINUE: the
    // panel still asks.
    view->pauseGame();
    press(buttonWithText("CONTINUE"));
    step(120, kDt);
    EXPECT_TRUE(view->getPanel()->isVisible());
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_FLOAT_EQ(view->getPlayTime(), atPanel);
    EXPECT_EQ(view->getScore(), score);
    EXPECT_FALSE(view->getPauseBtn()->isVisible()) << "the panel keeps the pause button's place";
}

TEST_F(H4ContinueTest, ContinuePaidInOneRunShowsInTheNextLaunch) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("h4-settings-" + std::to_string(getpid()))).string();
    // Process ids are reused, so a file from an earlier run could hold another balance. Without it
    // the lookup below falls back to 50.
    std::remove(path.c_str());
    engine::Settings& settings = engine::Settings::getInstance();
    settings.setFilePath(path);
    UserVO::setGold(settings.getIntegerForKey("gold", 50));

    start();
    step(1, kDt);
    dieAndWaitForPanel();
    press(view->getOkBtn());
    EXPECT_EQ(UserVO::getGold(), 40);

    // A new launch reads the store afresh from the file.
    settings.reset();
    settings.setFilePath(path);
    // The fallback is 50, so a 40 has to come from the file.
    EXPECT_EQ(settings.getIntegerForKey("gold", 50), 40);
    settings.reset();
    std::filesystem::remove(path);
    // Removing a file that does not exist just returns false, so the .bak file need not be there.
    std::filesystem::remove(path + ".bak");
}

} // namespace
