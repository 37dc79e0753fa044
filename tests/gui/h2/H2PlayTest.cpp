/*
 * Plays H2 through its clock, its touch handling and its pause, restart and end screens. step()
 * moves the game on by frames of 1/60 s unless given another length, so the clock can be compared
 * before and after a known number of frames.
 */
#include <algorithm>

#include "gui/base/BaseEndGame.h"
#include "gui/h2/mainGame/H2_DragonPool.h"
#include "tests/gui/h2/H2Fixture.h"

TEST_F(H2Fixture, TheCountdownEndsOnlyBelowZero) {
    start();
    H2TestAccess::setTimeLeft(view, 0.5f);
    constexpr float kDt = 0.0625f; // seconds, exact in binary
    // Eight frames of 0.0625 s take exactly 0.5 s, so the clock lands on zero without rounding and
    // the game goes on. The ninth frame would take it to -0.0625; that ends the game, and the
    // clock is held at zero.
    step(8, kDt);
    EXPECT_EQ(view->getTimeLeft(), 0.0f);
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kPlaying);
    EXPECT_EQ(view->getTimeLabel()->getString(), "0.00");

    step(1, kDt);
    EXPECT_EQ(view->getTimeLeft(), 0.0f);
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kIdle);
    EXPECT_EQ(view->getTimeLabel()->getString(), "0.00");
    EXPECT_TRUE(view->getBoard().empty());
    step(1, kDt);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
}

TEST_F(H2Fixture, ATouchOnNoDragonIsNotConsumed) {
    EXPECT_FALSE(touchBegan({360, 640})) << "before the start";
    start();
    const engine::Rect first = view->getBoard().front().dragon->getDragonRect();
    // The first dragon stands in column 0, so nothing is to the left of its edge.
    EXPECT_FALSE(touchBegan({first.getMinX() - 1, first.getMinY()}));
    EXPECT_FALSE(touchBegan({10, 10}));
    EXPECT_EQ(view->getLevelIndex(), 0);
    // A hit repaints the dragon and can change the level, so it comes after the level check.
    EXPECT_TRUE(touchBegan({first.getMinX(), first.getMinY()})) << "the rectangle's edge is inside";
}

TEST_F(H2Fixture, APausedGameLosesNoTimeAndTakesNoTouch) {
    start();
    step(30);
    const float before = view->getTimeLeft();
    press(view->getPauseBtn());
    step(120);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), before);
    EXPECT_FALSE(touchBegan(centreOf(view->getBoard().front())));
    EXPECT_EQ(view->getLevelIndex(), 0);

    press(buttonWithText("CONTINUE"));
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kPlaying);
    step();
    // Only the one frame after CONTINUE counts; the 120 paused frames cost nothing.
    EXPECT_FLOAT_EQ(view->getTimeLeft(), before - 1.0f / 60);
}

TEST_F(H2Fixture, RestartFromThePauseScreenLeavesNoOldDragonOnScreen) {
    start();
    H2TestAccess::jumpToLevel(view, 8);
    // A repainted dragon is a child of the view, not of the board layer, so a restart that emptied
    // only the layer would leave these three behind.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(touchBegan(centreOf(view->getBoard()[static_cast<size_t>(i)])));
    }
    press(view->getPauseBtn());
    press(buttonWithText("RESTART"));
    EXPECT_EQ(findLabel("RESTART"), nullptr) << "the pause screen is gone";
    EXPECT_EQ(view->getLevelIndex(), 0);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), 20.0f);
    EXPECT_EQ(view->getTotalScore(), 0);
    const auto& board = view->getBoard();
    for (H2_Dragon* dragon : findAll<H2_Dragon>()) {
        EXPECT_TRUE(std::any_of(board.begin(), board.end(),
                                [dragon](const auto& cell) { return cell.dragon.get() == dragon; }));
    }
    // Together with the loop this means that the scene holds the board's dragons, each once, and
    // no others.
    EXPECT_EQ(findAll<H2_Dragon>().size(), board.size());
}

TEST_F(H2Fixture, TheEndScreenShowsTheScoreAndRestartsTheGame) {
    start();
    H2TestAccess::jumpToLevel(view, 3);
    clearLevel();
    const int score = view->getTotalScore();
    H2TestAccess::setTimeLeft(view, 0.0f);
    // The first frame ends the game and the next one shows the end screen.
    step(3);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_NE(findLabel(std::to_string(score)), nullptr);
    EXPECT_FALSE(touchBegan({360, 640}));

    view->restartGame();
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(view->getLevelIndex(), 0);
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kPlaying);
}
