// The framework's guard on the lifecycle: a round that is paused, ended or asking to continue takes
// no input, a press begun before a pause, an end or a restart never acts after it, a round ends
// once, and a resume goes back to the state the pause came from.
#include <algorithm>
#include <string>
#include <vector>

#include "gui/base/PauseUtil.h"
#include "tests/gui/base/FrameworkFixture.h"
#include "tests/gui/base/ProbeScreens.h"

namespace {

using Journal = std::vector<std::string>;

class LifecycleGuardTest : public FrameworkFixture {
protected:
    // Tests begin with a round already in play; the one that needs a game before its start adds
    // another.
    void SetUp() override {
        FrameworkFixture::SetUp();
        addGame(probeScreens());
        game->startGame();
        step();
    }

    size_t pauseScreens() const { return findAll<PauseUtil>().size(); }
    // Matches whole entries only. The probe's "onPause while running" and "onEndGame before the
    // end screen showed" are not counted, so a count of 1 also says that the hook ran in the right
    // state.
    long count(const std::string& entry) const {
        return std::count(game->journal.begin(), game->journal.end(), entry);
    }
};

TEST_F(LifecycleGuardTest, OnlyARoundInPlayTakesInput) {
    EXPECT_TRUE(game->acceptsInput());
    press(game->pauseBtn);
    EXPECT_FALSE(game->acceptsInput()) << "paused";
    pressText("CONTINUE");
    EXPECT_TRUE(game->acceptsInput());
    // The round is neither paused nor ended here; the answer of isAskingToContinue alone has to
    // stop the input.
    game->askingToContinue = true;
    EXPECT_FALSE(game->acceptsInput()) << "asking to continue";
    game->askingToContinue = false;
    game->endGame();
    EXPECT_FALSE(game->acceptsInput()) << "ended";
    game->restartGame();
    EXPECT_TRUE(game->acceptsInput());
}

TEST_F(LifecycleGuardTest, AButtonHeldWhenThePauseOrTheEndComesNeverFires) {
    const engine::Vec2 gift = centreOf(game->adsBtn);
    for (bool byTheEnd : {false, true}) {
        SCOPED_TRACE(byTheEnd ? "the end came" : "the host paused");
        game->journal.clear();
        // The finger goes down while the button is live and comes up at the same point after the
        // pause or the end, so only the change in between can keep the button from firing.
        touchDown(gift, 0);
        if (byTheEnd) {
            game->endGame();
        } else {
            game->pauseGame();
        }
        touchUp(gift, 0);
        EXPECT_EQ(count("callOut 1"), 0) << "the gift did not fire";
        EXPECT_LE(pauseScreens(), 1u);
        if (byTheEnd) {
            EXPECT_EQ(pauseScreens(), 0u);
        } else {
            pressText("RESTART");
        }
        // After the end there is no pause screen with a RESTART button, so this call brings the
        // round back for the next pass. In the pause pass the button has already done so.
        game->restartGame();
        step();
    }
}

TEST_F(LifecycleGuardTest, ARoundEndsOnceAndAnEndDuringAPauseWaitsForTheResume) {
    press(game->pauseBtn);
    // An end asked for during a pause is only remembered. CONTINUE then carries it out, which is
    // why the game is stopped and the end screen shown after the resume.
    game->endGame();
    EXPECT_FALSE(game->endGameLayer->isVisible()) << "never under the pause screen";
    EXPECT_EQ(count("onEndGame"), 0);
    pressText("CONTINUE");
    EXPECT_TRUE(game->endGameLayer->isVisible());
    EXPECT_FALSE(game->isRunning);
    game->endGame();
    EXPECT_EQ(count("onEndGame"), 1) << "a second call changes nothing";

    // A restart from the pause forgets an end that came during it.
    game->restartGame();
    press(game->pauseBtn);
    game->endGame();
    pressText("RESTART");
    EXPECT_FALSE(game->endGameLayer->isVisible());
    EXPECT_TRUE(game->isRunning);
    // The journal was not cleared, so this 1 is still the end of the first half.
    EXPECT_EQ(count("onEndGame"), 1);
}

TEST_F(LifecycleGuardTest, AResumeOfAPauseOverTheEndGoesBackToTheEnd) {
    game->endGame();
    game->journal.clear();
    // Calls the handler itself, since the button lies beneath the end screen.
    game->onAdsBtnClicked(nullptr); // the gift button is still shown at the end
    EXPECT_EQ(pauseScreens(), 1u);
    pressText("CONTINUE");
    // There is no second onEndGame: the resume returns to the ended state without ending the round
    // again.
    EXPECT_EQ(game->journal, (Journal{"onPause", "getPauseLayer", "callOut 1", "onResume"}));
    EXPECT_FALSE(game->runningAtResume) << "the hook sees the game stopped";
    EXPECT_FALSE(game->isRunning);
    EXPECT_TRUE(game->endGameLayer->isVisible());
    EXPECT_FALSE(game->pauseBtn->isVisible());
    EXPECT_TRUE(game->adsBtn->isVisible());
    EXPECT_FALSE(game->acceptsInput());
}

TEST_F(LifecycleGuardTest, AResumeWhileAskingToContinueLeavesTheGameStopped) {
    game->askingToContinue = true;
    press(game->adsBtn);
    pressText("CONTINUE");
    EXPECT_EQ(game->journal.back(), "onResume");
    // In an ordinary resume the hook finds the flag already true.
    EXPECT_FALSE(game->runningAtResume) << "the hook sees the game stopped";
    EXPECT_FALSE(game->isRunning);
}

TEST_F(LifecycleGuardTest, APauseAskedBeforeTheStartOrWhilePausedDoesNothing) {
    // From here game points to a new view that has not been started, and count reads that view's
    // journal. The view from SetUp is not removed.
    addGame(probeScreens());
    game->pauseGame();
    EXPECT_EQ(pauseScreens(), 0u) << "nothing to pause under the start screen";
    game->startGame();
    game->pauseGame();
    game->pauseGame();
    EXPECT_EQ(pauseScreens(), 1u);
    EXPECT_EQ(count("onPause"), 1);
    game->resumeGame();
    // The second call finds no pause to leave, so the hook is not called again.
    game->resumeGame();
    EXPECT_EQ(count("onResume"), 1);
}

} // namespace
