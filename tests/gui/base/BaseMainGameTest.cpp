/*
 * Takes a probe main view through start, pause, resume, end and restart, and checks after each
 * step the head-up controls, the running flag and the order of the hook calls. SetUp puts one game
 * into the scene; the tests then act on it through its on-screen buttons or by calling startGame,
 * endGame and restartGame directly. The game's journal is the record they share: hooks and host
 * call-outs append to it in order, and a test clears it first when it wants to see only what the
 * next press caused.
 */
#include "gui/base/BaseMainGame.h"

#include <string>
#include <vector>

#include "gui/base/PauseUtil.h"
#include "tests/gui/base/FrameworkFixture.h"
#include "tests/gui/base/ProbeScreens.h"

namespace {

using Journal = std::vector<std::string>;

class BaseMainGameTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        addGame(probeScreens());
    }

    // Visibility and the enabled state are checked apart because they can differ: after the end
    // the pause button is hidden but still enabled and the gift button stays shown. Neither value
    // of shown fits that state, so the end is checked line by line instead.
    void expectHud(bool shown) {
        EXPECT_EQ(game->pauseBtn->isVisible(), shown);
        EXPECT_EQ(game->pauseBtn->isEnabled(), shown);
        EXPECT_EQ(game->adsBtn->isVisible(), shown);
        EXPECT_EQ(game->adsBtn->isEnabled(), shown);
        EXPECT_EQ(game->scoreLabel->isVisible(), shown);
        EXPECT_EQ(game->timeLabel->isVisible(), shown);
    }

    // Searches anew on each call, so it gives null once the pause screen has been removed.
    PauseUtil* pauseScreen() const { return findFirst<PauseUtil>(); }
};

TEST_F(BaseMainGameTest, WalksFromCreatedThroughPlayAndPauseToTheEnd) {
    // Created: only the world and the start screen.
    EXPECT_EQ(game->journal, Journal{"initData"});
    expectHud(false);
    EXPECT_FALSE(game->isRunning);
    EXPECT_NE(findFirst<ProbePreGame>(), nullptr);
    EXPECT_FALSE(game->endGameLayer->isVisible());

    pressText("START GAME");
    // The start screen closes before the start hook runs. Comparing the whole journal also shows
    // that no other hook was called.
    EXPECT_EQ(game->journal, (Journal{"initData", "onClose", "onStart"}));
    EXPECT_EQ(findFirst<ProbePreGame>(), nullptr);
    EXPECT_EQ(game->preGameLayer, nullptr);
    expectHud(true);
    // The probe builds this label with "Score: 7", so reading 0 here proves that the start wrote
    // it.
    EXPECT_EQ(game->scoreLabel->getString(), "Score: 0");
    EXPECT_TRUE(game->isRunning);
    step();

    press(game->pauseBtn);
    EXPECT_EQ(game->journal.back(), "getPauseLayer");
    // The pause hook comes before the pause screen is asked for. The probe would have written
    // "onPause while running" with the flag still up, so the plain entry also shows that isRunning
    // was cleared before the hook.
    EXPECT_EQ(game->journal[game->journal.size() - 2], "onPause");
    EXPECT_FALSE(game->isRunning);
    expectHud(false);
    ASSERT_NE(pauseScreen(), nullptr);
    EXPECT_EQ(pauseScreen()->getLocalZOrder(), BaseMainGame::kPauseLayerZOrder);
    step();

    pressText("CONTINUE");
    EXPECT_EQ(game->journal.back(), "onResume");
    EXPECT_TRUE(game->isRunning);
    EXPECT_EQ(pauseScreen(), nullptr);
    expectHud(true);
    step();

    game->endGame();
    EXPECT_EQ(game->journal.back(), "onEndGame");
    EXPECT_FALSE(game->isRunning);
    EXPECT_TRUE(game->endGameLayer->isVisible());
    EXPECT_FALSE(game->pauseBtn->isVisible());
    EXPECT_TRUE(game->pauseBtn->isEnabled()) << "the end hides the pause button without disabling it";
    EXPECT_TRUE(game->adsBtn->isVisible()) << "the end leaves the gift button alone";
    step();

    // The search is limited to the end screen because the head-up pause button uses the same
    // picture.
    press(buttonWithImage("common/close.png", game->endGameLayer));
    EXPECT_EQ(game->journal.back(), "onRestart");
    EXPECT_TRUE(game->isRunning);
    EXPECT_FALSE(game->endGameLayer->isVisible());
    expectHud(true);
}

TEST_F(BaseMainGameTest, EveryPauseMakesAFreshPauseScreen) {
    game->startGame();
    step();
    press(game->pauseBtn);
    // The reference keeps the first screen alive after CONTINUE removes it. Without it the second
    // screen could be given the same address, and the comparison below would fail although a new
    // screen was made.
    engine::RefPtr<PauseUtil> first = pauseScreen();
    step();
    pressText("CONTINUE");
    step();
    press(game->pauseBtn);
    ASSERT_NE(pauseScreen(), nullptr);
    EXPECT_NE(pauseScreen(), first.get());
    EXPECT_EQ(findAll<PauseUtil>().size(), 1u);
}

TEST_F(BaseMainGameTest, RestartFromThePauseScreenRemovesItInTheSamePress) {
    game->startGame();
    step();
    press(game->pauseBtn);
    step();
    game->journal.clear();
    pressText("RESTART");
    EXPECT_EQ(game->journal, Journal{"onRestart"}) << "the restart path does not resume";
    // No step comes between the press and this check, so a removal put off to the next frame would
    // fail here.
    EXPECT_EQ(pauseScreen(), nullptr);
    EXPECT_TRUE(game->isRunning);
    expectHud(true);
    EXPECT_EQ(game->scoreLabel->getString(), "Score: 0");
}

TEST_F(BaseMainGameTest, TheHooksResultDecidesTheRunningFlagAfterStartAndRestart) {
    struct Case {
        const char* name;
        bool hookResult;
        bool hookWritesRunning; ///< the hook itself sets isRunning to the opposite of its result
    };
    const Case cases[] = {
        {"returns true", true, false},
        {"returns false", false, false},
        {"returns false after setting the flag", false, true},
        {"returns true after clearing the flag", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->startResult = c.hookResult;
        game->restartResult = c.hookResult;
        // A hook that writes the flag writes the opposite of its result: "returns false after
        // setting the flag" turns on setRunningInHooks and must still end with isRunning false. In
        // the two plain rows both switches are off and the hook leaves the flag alone.
        game->setRunningInHooks = c.hookWritesRunning && !c.hookResult;
        game->clearRunningInHooks = c.hookWritesRunning && c.hookResult;
        game->startGame();
        EXPECT_EQ(game->isRunning, c.hookResult);
        // Turned to the wrong value first, so that a restart which left the flag untouched could
        // not pass on what startGame wrote.
        game->isRunning = !c.hookResult;
        game->restartGame();
        EXPECT_EQ(game->isRunning, c.hookResult);
    }
}

TEST_F(BaseMainGameTest, AResumeRunsTheGameBeforeItsHookAndKeepsWhatTheHookWrote) {
    struct Case {
        const char* name;
        bool hookClearsRunning;
        bool runningAfter;
    };
    const Case cases[] = {
        {"the hook leaves the flag", false, true},
        {"the hook clears the flag", true, false},
    };
    game->startResult = false; // not running before the pause: a resume runs it all the same
    game->startGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass leaves the flag true; both passes have to pause a game that is not
        // running.
        game->isRunning = false;
        game->clearRunningInHooks = false;
        step();
        press(game->pauseBtn);
        step();
        game->clearRunningInHooks = c.hookClearsRunning;
        pressText("CONTINUE");
        // The probe notes this value on entering onResume, before it writes the flag itself, so it
        // is what the framework had set.
        EXPECT_TRUE(game->runningAtResume) << "the hook sees the game going on";
        EXPECT_EQ(game->isRunning, c.runningAfter) << "nothing is written after the hook";
    }
}

TEST_F(BaseMainGameTest, TheEndScreenIsShownBeforeTheGameFillsInItsScore) {
    game->startGame();
    game->finalScore = 42;
    game->endGame();
    // The probe journals a longer entry if the end screen is still hidden when the hook runs, so
    // this plain one confirms the order. The 42 reaches the label because onEndGame passes
    // finalScore to the end screen.
    EXPECT_EQ(game->journal.back(), "onEndGame");
    EXPECT_NE(findLabel("42"), nullptr);
}

TEST_F(BaseMainGameTest, TheHiddenEndScreenLetsTouchesThroughAndTheVisibleOneSwallowsThem) {
    game->startGame();
    step();
    const engine::Vec2 besideThePanel{20.0f, 20.0f};
    tap(besideThePanel);
    EXPECT_EQ(game->touchesBeneath, 1);

    game->endGame();
    step();
    // The middle is tapped first, because a tap outside the panel restarts the game and takes the
    // end screen away. Neither tap may reach the probe, so the count stays at the 1 from before
    // the end.
    tap(centreOf(game->endGameLayer));
    tap(besideThePanel);
    EXPECT_EQ(game->touchesBeneath, 1);
}

TEST_F(BaseMainGameTest, ThePauseScreenSwallowsEveryTouch) {
    game->startGame();
    step();
    press(game->pauseBtn);
    step();
    const engine::Size visible = OverlayKit::visibleSize();
    // The last two points are where the hidden pause and gift buttons lie; a press that reached
    // one of them would add to the journal.
    const engine::Vec2 points[] = {{0, 0},
                                   {visible.width, visible.height},
                                   {visible.width / 2, visible.height / 2},
                                   ProbeGame::kPauseButtonAt,
                                   ProbeGame::kGiftButtonAt};
    for (const engine::Vec2& point : points) {
        tap(point);
    }
    EXPECT_EQ(game->touchesBeneath, 0);
    EXPECT_NE(pauseScreen(), nullptr);
    EXPECT_EQ(game->journal.back(), "getPauseLayer") << "the hidden head-up buttons stay dead";
}

TEST_F(BaseMainGameTest, TheGiftButtonPausesTheGameBeforeAskingForAnAdvertisement) {
    game->startGame();
    step();
    game->journal.clear();
    press(game->adsBtn);
    // The host is asked last, when the game has stopped and its pause screen exists.
    EXPECT_EQ(game->journal, (Journal{"onPause", "getPauseLayer", "callOut 1"}));
    EXPECT_FALSE(game->isRunning);
    EXPECT_NE(pauseScreen(), nullptr);
}

TEST_F(BaseMainGameTest, ThePauseScreensGiftAsksForAnAdvertisementAndStaysPaused) {
    game->startGame();
    step();
    press(game->pauseBtn);
    step();
    game->journal.clear();
    press(buttonWithImage("h4/gift.png", pauseScreen()));
    // The game is already paused, so there is no second onPause and no second pause screen, unlike
    // with the head-up gift button.
    EXPECT_EQ(game->journal, Journal{"callOut 1"});
    EXPECT_NE(pauseScreen(), nullptr);
}

} // namespace
