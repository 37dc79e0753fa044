/*
 * Drives the start, pause and end screens of G1, and the alternative pause screen of G2, by
 * pressing their buttons in a probe game and reading back its journal of hook names. Both pause
 * screens run inside the same G1 set-up: playG1 takes the pause screen as a factory, so a test
 * swaps in another without touching the rest. The helpers rely on the fixture's game pointer, so
 * playG1 has to come before pause or any look at the game.
 */
#include <string>
#include <vector>

#include "gui/base/PauseUtil.h"
#include "gui/g1/G1_EndGame.h"
#include "gui/g1/G1_PauseLayer.h"
#include "gui/g1/G1_PreGame.h"
#include "gui/g2/G2_PauseLayer.h"
#include "tests/gui/base/FrameworkFixture.h"

namespace {

using Journal = std::vector<std::string>;

class PlainScreensTest : public FrameworkFixture {
protected:
    // The default factory builds the G1 pause screen; G2AlternativePauseScreenResumesTheGame
    // passes its own. The factory is moved into the screens, and those into addGame.
    ProbeGame* playG1(std::function<BasePauseGame*(BaseMainGame*)> pause = [](BaseMainGame* g) {
        return G1_PauseLayer::create(g);
    }) {
        ProbeGame::Screens screens{[](BaseMainGame* g) { return G1_PreGame::create(g); },
                                   [](BaseMainGame* g) { return G1_EndGame::create(g); }, std::move(pause),
                                   0};
        return addGame(std::move(screens));
    }

    // Clears the journal last, so a test that then presses one button can expect exactly one
    // entry, without the start and pause hooks before it.
    void pause() {
        game->startGame();
        step();
        press(game->pauseBtn);
        step();
        game->journal.clear();
    }
};

TEST_F(PlainScreensTest, G1StartScreenStartsTheGame) {
    playG1();
    EXPECT_EQ(game->preGameLayer->getLocalZOrder(), 0);
    EXPECT_NE(buttonWithText("More games", game->preGameLayer), nullptr);
    pressText("Start");
    EXPECT_EQ(game->journal, (Journal{"initData", "onStart"}));
    EXPECT_EQ(findFirst<G1_PreGame>(), nullptr);
}

TEST_F(PlainScreensTest, G1PauseScreenResumesOrRestartsAndLeaves) {
    struct Case {
        const char* button;
        const char* hook;
    };
    for (const Case& c : {Case{"Resume", "onResume"}, Case{"Restart", "onRestart"}}) {
        SCOPED_TRACE(c.button);
        // The second case starts with the first case's game still present. Removing it keeps
        // findFirst from meeting screens of the old game.
        if (game) {
            game->removeFromParent();
            step();
        }
        playG1();
        pause();
        G1_PauseLayer* screen = findFirst<G1_PauseLayer>();
        EXPECT_NE(buttonWithText("More games", screen), nullptr);
        pressText(c.button, screen);
        EXPECT_EQ(game->journal, Journal{c.hook});
        EXPECT_EQ(findFirst<G1_PauseLayer>(), nullptr);
        EXPECT_TRUE(game->isRunning);
    }
}

TEST_F(PlainScreensTest, G1EndScreenShowsScoreWithItsCaptionAndRestarts) {
    playG1();
    EXPECT_NE(findLabel("Time out!"), nullptr);
    EXPECT_NE(findLabel("Score: 123"), nullptr) << "the placeholder before the first score";
    struct Case {
        int score;
        const char* shown;
    };
    // Zero and a negative score must appear as numbers too, and none of the cases equals the
    // placeholder 123.
    for (const Case& c : {Case{0, "Score: 0"}, Case{-4, "Score: -4"}, Case{31, "Score: 31"}}) {
        game->endGameLayer->setScore(c.score);
        EXPECT_NE(findLabel(c.shown), nullptr) << c.shown;
    }

    game->startGame();
    step();
    game->endGame();
    step();
    EXPECT_NE(buttonWithText("More games", game->endGameLayer), nullptr);
    tap({5.0f, 5.0f});
    EXPECT_TRUE(game->endGameLayer->isVisible()) << "only the button restarts G1";
    pressText("Restart", game->endGameLayer);
    EXPECT_EQ(game->journal.back(), "onRestart");
    EXPECT_FALSE(game->endGameLayer->isVisible());
}

TEST_F(PlainScreensTest, G1ScreensStayCentredOnAScreenWiderThanTheDesign) {
    setScreenSize(2000, 1280);
    playG1();
    const engine::Size visible = OverlayKit::visibleSize();
    for (const char* text : {"Start", "More games"}) {
        engine::MenuItemSprite* button = buttonWithText(text);
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(centreOf(button).x, visible.width / 2) << text;
    }
    EXPECT_GT(centreOf(buttonWithText("Start")).y, visible.height / 2);
    EXPECT_LT(centreOf(buttonWithText("More games")).y, visible.height / 2);
}

TEST_F(PlainScreensTest, G2AlternativePauseScreenResumesTheGame) {
    playG1([](BaseMainGame* g) { return G2_PauseLayer::create(g); });
    pause();
    tap({5.0f, 5.0f});
    // The tap in the corner misses the button, and the pause screen must not let it through to the
    // game.
    EXPECT_EQ(game->touchesBeneath, 0);
    pressText("Resume");
    EXPECT_EQ(game->journal, Journal{"onResume"});
    EXPECT_TRUE(game->isRunning);
    EXPECT_EQ(findFirst<G2_PauseLayer>(), nullptr);
}

} // namespace
