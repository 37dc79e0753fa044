/*
 * Checks a round of G3 from layout to restart: where things stand on screens of several widths,
 * what the readouts say, how the countdown ends, and what pausing, restarting or holding a button
 * does to it. Tests that play create the view, then start, then feed, because the belt holds no
 * dish before the start. Time moves only through step, in frames of 1/64 s, so 16 frames are 0.25
 * s and 64 are one second. Results are read back from the view's labels, layers and belt, and from
 * the calls the null audio engine recorded.
 */
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"
#include "tests/gui/g3/G3Fixture.h"

namespace {

class G3RoundTest : public G3Fixture {
protected:
    /// The name of the picture the character shows now.
    std::string characterPicture() const { return view->getCharacter()->getSpriteFrame()->getName(); }

    /// Feeds at a player's pace (a press every 0.25 s) until the countdown ends.
    int playUntilTheEnd() {
        int presses = 0;
        // The cap of 200 presses ends the loop if the countdown never does; a full round takes 80,
        // so a caller comparing the count notices either way.
        while (!view->getEndGameLayer()->isVisible() && presses < 200) {
            feed();
            ++presses;
            step(16, kDt);
        }
        return presses;
    }
};

// The scale is the screen width less 20 points, divided by the 1070 points the unscaled row takes:
// 720 gives 700 / 1070, about 0.654.
struct ScreenCase {
    float width; // screen width in pixels, 1280 high
    float buttonScale;
};

TEST_F(G3RoundTest, TheWorldStandsOnTheScreenAndEveryFoodButtonIsInReach) {
    // 1070 points of buttons shrink into 700 on a 720-point screen and into 1004 on the widest.
    const ScreenCase cases[] = {{720, 700.0f / 1070}, {900, 880.0f / 1070}, {1024, 1004.0f / 1070}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.width);
        createViewOnScreen(c.width);
        // The positions expected below use the case's pixel width as points, which holds only
        // while the visible width equals it.
        ASSERT_FLOAT_EQ(width(), c.width);

        // The background is reached as the character's parent; the cast gives null if that node is
        // no sprite, and the assertion then stops the test before it is used.
        auto* background = dynamic_cast<engine::Sprite*>(view->getCharacter()->getParent());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getImagePath(), "g3/bg.png");
        EXPECT_EQ(centreOf(background), engine::Vec2(c.width / 2, 640)) << "the picture is centred";
        EXPECT_EQ(background->getLocalZOrder(), -100);
        EXPECT_EQ(view->getBelt()->getParent(), background);

        EXPECT_EQ(worldOf(view->getCharacter()), engine::Vec2(250, 360));
        EXPECT_EQ(view->getCharacter()->getAnchorPoint(), engine::Vec2(0.5f, 0));
        // With the anchor at half the width, x = 250 is the picture's middle, so its left edge
        // lies half a width further left.
        EXPECT_GE(worldOf(view->getCharacter()).x - view->getCharacter()->getContentSize().width / 2, 0.0f)
            << "the character is wholly on the screen";

        const auto& buttons = view->getFoodBtns();
        ASSERT_EQ(buttons.size(), 5u);
        for (size_t p = 0; p < buttons.size(); ++p) {
            SCOPED_TRACE(p);
            G3_FoodBtn* button = buttons[p];
            // pressFood uses a kind as the index into this list, so every test that feeds depends
            // on this order.
            EXPECT_EQ(static_cast<size_t>(button->getId()), p);
            EXPECT_FLOAT_EQ(button->getScale(), c.buttonScale);
            // Offsets count from the middle button, p = 2. On 720 points, p = 0 stands at 360 +
            // 440 * 0.654, about 648, and p = 4 at about 72.
            EXPECT_FLOAT_EQ(worldOf(button).x,
                            c.width / 2 - (static_cast<float>(p) - 2) * 220 * c.buttonScale);
            EXPECT_FLOAT_EQ(worldOf(button).y, 0);
            const engine::Rect box = button->getBoundingBox();
            EXPECT_GE(box.origin.x, 0.0f);
            EXPECT_LE(box.origin.x + box.size.width, c.width);
        }
        EXPECT_GT(worldOf(buttons[0]).x, worldOf(buttons[4]).x) << "kind 0 on the right, kind 4 on the left";
    }
}

TEST_F(G3RoundTest, ReadoutsShowTheirFirstTextsUntilTheStartThenTheRound) {
    createView();
    EXPECT_EQ(timeText(), "20");
    EXPECT_EQ(scoreText(), "Score: 100");
    EXPECT_FALSE(view->getTimeLabel()->isVisible());
    EXPECT_FALSE(view->getScoreLabel()->isVisible());
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    EXPECT_FALSE(view->getAdsBtn()->isVisible());
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    ASSERT_NE(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(view->getPreGameLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(view->getEndGameLayer()->getLocalZOrder(), 100);

    // The head-up panels in the top-left corner, the buttons in the top-right one.
    EXPECT_EQ(view->getTimeLabel()->getParent()->getBoundingBox().origin, engine::Vec2(0, 1280 - 10 - 60));
    EXPECT_EQ(view->getScoreLabel()->getParent()->getBoundingBox().origin, engine::Vec2(10, 1280 - 10 - 120));
    EXPECT_EQ(view->getPauseBtn()->getBoundingBox().origin, engine::Vec2(720 - 10 - 80, 1280 - 10 - 80));
    EXPECT_FLOAT_EQ(view->getAdsBtn()->getScale(), 0.65f);
    const engine::Rect gift = view->getAdsBtn()->getBoundingBox();
    // Right edge 10 points from the screen's, top edge 5 below the pause button, whose bottom is
    // at 1190: hence 710 and 1185.
    EXPECT_FLOAT_EQ(gift.origin.x + gift.size.width, 710);
    EXPECT_FLOAT_EQ(gift.origin.y + gift.size.height, 1280 - 10 - 80 - 5);

    // The qualified call is needed because the local variable of the same name already hides the
    // member function here.
    auto* audio = G3Fixture::audio();
    ASSERT_FALSE(audio->getCalls().empty());
    const auto& music = audio->getCalls().back();
    EXPECT_EQ(music.kind, engine::NullAudioEngine::Call::Kind::PlayBackgroundMusic);
    EXPECT_EQ(music.path, "sound/music.mp3");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(logContains("-110: 720.000000"));

    start();
    EXPECT_EQ(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(timeText(), "20.00");
    EXPECT_EQ(scoreText(), "Score: 0");
    EXPECT_TRUE(view->getTimeLabel()->isVisible());
    EXPECT_TRUE(view->getScoreLabel()->isVisible());
    EXPECT_TRUE(view->getPauseBtn()->isVisible());

    // The first press also starts the countdown, so the single frame after it leaves 20 - 1/64 =
    // 19.984 s, shown as 19.98.
    feed();
    EXPECT_EQ(scoreText(), "1");
    step(1, kDt);
    EXPECT_EQ(timeText(), "19.98");
}

TEST_F(G3RoundTest, TheRoundEndsAtZeroAndTheEndScreenRestartsIt) {
    createView();
    start();
    // Restarted by the close button, and by a tap on the dimmed area, here over a food button.
    for (bool byClose : {true, false}) {
        SCOPED_TRACE(byClose);
        // Forgets the sounds of the previous pass, so the counts below belong to this round alone.
        audio()->clearCalls();
        const int presses = playUntilTheEnd();
        // 80 presses of 16 frames make 1280 frames, and 1280 / 64 is exactly 20 s.
        EXPECT_EQ(presses, 80) << "one press every 0.25 s for 20 s";
        EXPECT_TRUE(view->getEndGameLayer()->isVisible());
        EXPECT_FALSE(view->getIsRunning());
        EXPECT_FLOAT_EQ(view->getTime(), 0.0f);
        EXPECT_EQ(timeText(), "0.00");
        EXPECT_EQ(view->getScore(), 80);
        EXPECT_EQ(scoreText(), "80");
        EXPECT_EQ(effectCount("sound/timer-stop.mp3"), 1);
        EXPECT_NE(findLabel("80"), nullptr) << "on the end screen";
        EXPECT_FALSE(view->getPauseBtn()->isVisible());
        step(30, kDt);
        EXPECT_EQ(timeText(), "0.00");
        EXPECT_EQ(effectCount("sound/timer-stop.mp3"), 1) << "the round ends once";

        const int chews = effectCount("sound/chewinng.mp3");
        if (byClose) {
            press(buttonWithImage("common/close.png", view->getEndGameLayer()));
        } else {
            // The dishes of the finished round are still on the belt, so this aims at the right
            // button; only the end screen in front keeps it from scoring.
            feed();
        }
        step(1, kDt);
        EXPECT_EQ(effectCount("sound/chewinng.mp3"), chews) << "the end screen took the touch";
        EXPECT_FALSE(view->getEndGameLayer()->isVisible());
        EXPECT_FALSE(view->getIsRunning());
        EXPECT_EQ(scoreText(), "Score: 0");
        EXPECT_EQ(timeText(), "20.00");
        // On 720 points the seven stand at 635, 465, 295, 125, -45, -215 and -385; the last two
        // are dropped.
        EXPECT_EQ(view->getFoods().size(), 5u) << "the seven of a restart, less the two out of sight";
        EXPECT_EQ(findAll<G3_FoodItem>().size(), 5u) << "the dishes of the last round are gone";
        for (const auto& food : view->getFoods()) {
            EXPECT_FALSE(food->isSelected());
        }
        EXPECT_FLOAT_EQ(view->getBelt()->getPositionX(), -1190);
        step(30, kDt);
        EXPECT_EQ(timeText(), "20.00") << "the new round waits for its first press";
    }
}

TEST_F(G3RoundTest, ARestartDuringABeltStepStartsAFreshBelt) {
    createView();
    start();
    feed();
    // Three frames are about 0.05 s, well inside the 0.2 s belt move, so the restart meets a move
    // under way.
    step(3, kDt);
    view->pauseGame();
    pressText("RESTART");
    // 20 frames, about 0.31 s, outlast a whole belt move; one left over from before the restart
    // would have shifted the belt by now.
    step(20, kDt);
    EXPECT_FLOAT_EQ(view->getBelt()->getPositionX(), -1190);
    EXPECT_EQ(view->getBelt()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(view->getScore(), 0);
    const std::vector<float> xs = dishWorldXs();
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_FLOAT_EQ(xs[i] - xs[i - 1], 170);
    }
    EXPECT_FLOAT_EQ(xs.back(), 720 - 85);
}

TEST_F(G3RoundTest, APauseFreezesTheCountdownAndResumeRunsIt) {
    createView();
    start();
    feed();
    step(32, kDt);
    EXPECT_EQ(timeText(), "19.50");
    press(view->getPauseBtn());
    ASSERT_FALSE(findAll<BasePauseGame>().empty());
    EXPECT_FALSE(view->getIsRunning());
    // A full second passes, so a countdown still running would show 18.50.
    step(64, kDt);
    EXPECT_EQ(timeText(), "19.50");
    feed();
    EXPECT_EQ(view->getScore(), 1) << "the pause screen takes the touches";

    pressText("CONTINUE");
    EXPECT_TRUE(findAll<BasePauseGame>().empty());
    EXPECT_TRUE(view->getIsRunning());
    EXPECT_TRUE(view->getPauseBtn()->isEnabled());
    step(32, kDt);
    EXPECT_EQ(timeText(), "19.00");
}

TEST_F(G3RoundTest, ABeltStepWaitsOutAPause) {
    createView();
    start();
    feed();
    step(3, kDt);
    press(view->getPauseBtn());
    const float x = view->getBelt()->getPositionX();
    // Taken after the step began. Dishes are dropped at a step's start and added at its end, so
    // finishing this one must give exactly one more.
    const size_t dishes = view->getFoods().size();
    // Nearly a second, several times the length of the move, which would long be over if the pause
    // did not hold it.
    step(60, kDt);
    EXPECT_FLOAT_EQ(view->getBelt()->getPositionX(), x);
    EXPECT_EQ(view->getFoods().size(), dishes) << "the step's new dish waits too";

    pressText("CONTINUE");
    step(20, kDt);
    EXPECT_FLOAT_EQ(view->getBelt()->getPositionX(), -1190 - 170);
    EXPECT_EQ(view->getFoods().size(), dishes + 1);
}

TEST_F(G3RoundTest, AFoodButtonHeldAcrossTheEndOrAPauseDoesNothingWhenLifted) {
    for (bool acrossTheEnd : {true, false}) {
        SCOPED_TRACE(acrossTheEnd ? "held across the end" : "held while a second finger pauses");
        createViewOnScreen(720);
        start();
        feed();
        if (acrossTheEnd) {
            // Stops with at most two frames left, so the finger goes down while the round still
            // runs and the four frames after it carry the countdown past zero.
            while (view->getTime() > 2 * kDt) {
                step(1, kDt);
            }
        }
        // The button matches the next order, so a release that still counted would raise the
        // score; a wrong kind would prove nothing.
        const engine::Vec2 button = centreOf(view->getFoodBtns()[static_cast<size_t>(nextOrder()->getId())]);
        touchDown(button, 0);
        if (acrossTheEnd) {
            step(4, kDt);
            ASSERT_TRUE(view->getEndGameLayer()->isVisible());
        } else {
            touchDown(centreOf(view->getPauseBtn()), 1);
            touchUp(centreOf(view->getPauseBtn()), 1);
            ASSERT_FALSE(findAll<BasePauseGame>().empty());
        }
        // Read before the finger lifts: a release that counted as a first press would set the
        // countdown going again, and the time would differ after 30 frames.
        const float time = view->getTime();
        touchUp(button, 0);
        step(30, kDt);
        // The one point comes from the feed that started the countdown.
        EXPECT_EQ(view->getScore(), 1) << "the held button did not bite";
        EXPECT_FLOAT_EQ(view->getTime(), time) << "the countdown stays stopped";
        EXPECT_FALSE(view->getIsRunning());
        EXPECT_EQ(effectCount("sound/timer-stop.mp3"), acrossTheEnd ? 1 : 0) << "the round ends once";
        EXPECT_FALSE(view->getEndGameLayer()->isVisible() && !findAll<BasePauseGame>().empty())
            << "the end screen and the pause screen are never up together";
    }
}

TEST_F(G3RoundTest, TheCharacterChewsTwiceAndRestsEvenAfterQuickBites) {
    createView();
    start();
    EXPECT_EQ(characterPicture(), "common/cha1.png");
    feed();
    step(7, kDt); // 0.11 s: the second picture
    EXPECT_EQ(characterPicture(), "common/cha2.png");
    feed();        // a bite in the middle of the chewing
    step(35, kDt); // 0.55 s after the second bite: the second picture of the second round
    EXPECT_EQ(characterPicture(), "common/cha2.png");
    // 35 + 17 = 52 frames since the second bite, or 0.8125 s; the times count from that bite
    // because it starts the chewing afresh.
    step(17, kDt); // 0.81 s: done
    EXPECT_EQ(characterPicture(), "common/cha1.png") << "back to the resting picture";
    EXPECT_EQ(view->getCharacter()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(effectCount("sound/chewinng.mp3"), 2);
}

} // namespace
