/*
 * Plays game G4 through its view with taps, button presses and fixed frame steps, and checks that
 * the picture, sounds and labels agree with the rules. A tap moves the rules and the world's
 * target place at once, while scrolling, the fall, the recovery and the clock pick-up follow over
 * later frames, so tests step to just before and just after each event. Most tests first plant a
 * known row in both the shared rules object and the world, because the two hold separate copies of
 * it. The later tests cover pauses, restarts and the end of a round arriving while such delayed
 * steps are pending.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g4/mainGame/G4_Bg.h"
#include "gui/g4/mainGame/G4_Character.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/G4_GroundItem.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "tests/gui/g4/G4TestAccess.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kDt = 1.0f / 64; // seconds per frame, exact in binary
constexpr float kPlayY = 640.0f; // points: a height with no button on it

// Rounds to the nearest whole frame, so times are approximate: 0.1 s is 6.4 frames and gives 6,
// and 0.45 s is 28.8 and gives 29. Checks therefore keep some frames of distance from the event
// they surround.
int frames(float seconds) {
    return static_cast<int>(seconds / kDt + 0.5f);
}

/// Game G4 in the scene, started, played by taps at the points a player would tap.
class G4MainGameViewTest : public EngineFixture {
protected:
    // The game is entered through its start button, as a player would. The recorded audio calls
    // are cleared last, so that effectsPlayed holds just what the test itself causes.
    void SetUp() override {
        EngineFixture::SetUp();
        view = G4_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
        pressText("START GAME");
        step(1, kDt);
        audio()->clearCalls();
    }

    static engine::NullAudioEngine* audio() {
        return dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    }
    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    void tapRight() { tap({width() * 3 / 4, kPlayY}); }
    void tapLeft() { tap({width() / 4, kPlayY}); }

    /// The rules and the world both showing row, as if the game had just been reset to it.
    void arrange(const std::vector<st_G4_Ground>& row) {
        G4TestAccess::setGrounds(row);
        G4TestAccess::setScore(0);
        world()->reset(row);
    }
    /// A row of ten grounds with a gap at index gap.
    static std::vector<st_G4_Ground> rowWithGapAt(size_t gap) {
        std::vector<st_G4_Ground> row(10, kG2);
        row[0] = kG1;
        row[gap] = kGap;
        row[gap + 1] = kG1;
        return row;
    }

    G4_GameLogic* logic() const { return G4_GameLogic::getInstance(); }
    G4_Bg* world() const { return view->getWorld(); }
    G4_Character* runner() const { return view->getRunner(); }

    /// The world's row from the place under the runner on matches the rules' queue, and each ground
    /// node stands at its place: 170 points a place from where the row started.
    void expectWorldMatchesRules() const {
        const auto& grounds = world()->getGrounds();
        const auto& rules = logic()->getGrounds();
        const int current = world()->getCurrentIndex();
        ASSERT_GE(current, 0);
        ASSERT_EQ(grounds.size() - static_cast<size_t>(current), rules.size());
        for (size_t k = 0; k < rules.size(); ++k) {
            const G4_GroundItem* item = grounds[static_cast<size_t>(current) + k].get();
            if (rules[k].type == st_G4_Ground::GAP) {
                EXPECT_EQ(item, nullptr) << "place " << k;
            } else {
                ASSERT_NE(item, nullptr) << "place " << k;
                EXPECT_EQ(item->getGround(), rules[k]) << "place " << k;
                // Place k lies k steps ahead of the runner's place, which the world's target puts at W / 2.
                const float x = item->getPositionX() + world()->getTargetX();
                EXPECT_FLOAT_EQ(x, width() / 2 + 170.0f * static_cast<float>(k)) << "place " << k;
            }
        }
        // Counts the grounds behind the runner too, since those not yet dropped still have a node.
        // A surplus child would be a ground that left the list but stayed in the scene.
        size_t nodes = 0;
        for (const auto& item : grounds) {
            nodes += item ? 1 : 0;
        }
        EXPECT_EQ(world()->getGroundContainer()->getChildrenCount(), nodes)
            << "dropped grounds leave the world";
    }

    G4_MainGameView* view = nullptr;
};

TEST_F(G4MainGameViewTest, NothingCountsDownBeforeTheFirstJump) {
    step(frames(2.0f), kDt);
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(view->getTimeLabel()->getString(), "20");
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    EXPECT_EQ(logic()->getTime(), 20.0f);

    arrange(rowWithGapAt(5));
    tapRight();
    EXPECT_TRUE(view->getIsRunning());
    step(1, kDt);
    // One frame takes 1/64 s from 20, leaving 19.984, which is shown with two decimals. The score
    // label also changes from its waiting text to the bare number.
    EXPECT_EQ(view->getTimeLabel()->getString(), "19.98");
    EXPECT_EQ(view->getScoreLabel()->getString(), "1");
}

// The middle itself belongs to the left half. The gap at index 6 is out of reach of one or two
// places, so no case ends in a fall that would block the next input, and arranging again returns
// the world to index 0.
TEST_F(G4MainGameViewTest, TheRightHalfJumpsAndTheLeftHalfUpToTheMiddleDoubleJumps) {
    struct Case {
        const char* name;
        float x; // of the touch; a negative value presses the button instead
        bool jumpButton;
        int places;
        const char* sound;
    };
    const float w = width();
    const Case cases[] = {
        {"just right of the middle", w / 2 + 0.5f, false, 1, "sound/jump1.mp3"},
        {"exactly the middle", w / 2, false, 2, "sound/jump2.mp3"},
        {"the left edge", 0.0f, false, 2, "sound/jump2.mp3"},
        {"the right edge", w - 1, false, 1, "sound/jump1.mp3"},
        {"the jump button", -1.0f, true, 1, "sound/jump1.mp3"},
        {"the double-jump button", -1.0f, false, 2, "sound/jump2.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(rowWithGapAt(6));
        audio()->clearCalls();
        if (c.x >= 0) {
            tap({c.x, kPlayY});
        } else {
            press(c.jumpButton ? view->getJumpBtn() : view->getDoubleJumpBtn());
        }
        EXPECT_EQ(world()->getCurrentIndex(), c.places);
        // The target is already at its final value right after the input; the visible scroll
        // catches up within the half second stepped below.
        EXPECT_EQ(world()->getTargetX(), -170.0f * static_cast<float>(c.places));
        EXPECT_EQ(logic()->getScore(), c.places);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        expectWorldMatchesRules();
        step(frames(0.5f), kDt);
        EXPECT_EQ(world()->getParallax()->getPositionX(), world()->getTargetX()) << "the scroll has ended";
    }
}

// Follows one fall in time. The fall picture takes over from the runner between 0.25 and 0.35 s
// and is gone by 1.5 s, the recovery jump comes at about 2 s, and input is accepted again between
// 2.3 and 2.4 s. Each pair of checks encloses one of these moments.
TEST_F(G4MainGameViewTest, AFallPlaysOutAndTheRunnerComesBackOnePlaceOn) {
    arrange(rowWithGapAt(1));
    tapRight();
    EXPECT_TRUE(runner()->isFallen());
    EXPECT_EQ(logic()->getScore(), 0);
    EXPECT_EQ(world()->getTargetX(), -170.0f) << "the world scrolls onto the gap";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/jump1.mp3"});

    engine::Sprite* fall = world()->getFallSprite();
    step(frames(0.25f), kDt);
    EXPECT_FALSE(fall->isVisible());
    EXPECT_TRUE(runner()->getSprite()->isVisible());
    step(frames(0.1f), kDt); // 0.35 s
    EXPECT_TRUE(fall->isVisible());
    EXPECT_FALSE(runner()->getSprite()->isVisible());
    step(frames(1.15f), kDt); // 1.5 s: the fall animation is over
    EXPECT_FALSE(fall->isVisible());

    step(frames(0.45f), kDt); // 1.95 s
    EXPECT_EQ(world()->getTargetX(), -170.0f);
    EXPECT_EQ(logic()->getScore(), 0);
    step(frames(0.1f), kDt); // 2.05 s: the recovery has scrolled one more place
    EXPECT_EQ(world()->getTargetX(), -340.0f);
    EXPECT_EQ(logic()->getScore(), 1);
    // The recovery has scored and scrolled, but the runner still counts as fallen, so input stays
    // blocked until he has landed.
    EXPECT_TRUE(runner()->isFallen());
    expectWorldMatchesRules();

    step(frames(0.25f), kDt); // 2.3 s
    EXPECT_TRUE(runner()->isFallen());
    step(frames(0.1f), kDt); // 2.4 s
    EXPECT_FALSE(runner()->isFallen());
    step(frames(0.5f), kDt);
    EXPECT_TRUE(runner()->getSprite()->isVisible()) << "the blink ends shown";
    EXPECT_EQ(view->getScoreLabel()->getString(), "1");

    tapRight();
    EXPECT_EQ(logic()->getScore(), 2);
    // The steps above add up to 185 frames, about 2.89 s, which leaves about 17.11 on a countdown
    // that did not stop for the fall.
    EXPECT_GT(logic()->getTime(), 17.0f) << "the countdown ran through the fall";
    EXPECT_LT(logic()->getTime(), 17.2f);
}

TEST_F(G4MainGameViewTest, EveryInputIsIgnoredWhileTheRunnerIsFallen) {
    arrange(rowWithGapAt(1));
    tapRight();
    audio()->clearCalls();
    // Four passes of 0.5 s reach the 2 s at which the recovery runs. Input in that last pass is
    // still ignored, because the runner remains fallen for a while after it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        step(frames(0.5f), kDt);
        tapRight();
        tapLeft();
        press(view->getJumpBtn());
        press(view->getDoubleJumpBtn());
        // Left before the checks below, which describe the state in the gap and no longer hold
        // once the recovery has moved the world on.
        if (world()->getTargetX() == -340.0f) {
            break; // the recovery ran
        }
        EXPECT_EQ(world()->getCurrentIndex(), 1);
        EXPECT_EQ(world()->getTargetX(), -170.0f);
        EXPECT_EQ(logic()->getScore(), 0);
    }
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(logic()->getScore(), 1) << "only the recovery scored";
}

TEST_F(G4MainGameViewTest, TheGameEndsDuringAFallWithTheScoreItHadThen) {
    arrange(rowWithGapAt(3));
    tapLeft(); // two points
    step(frames(0.5f), kDt);
    // Leaves exactly half a second, whatever has been used so far, so the round ends well before
    // the recovery that is due 2 s after the fall.
    logic()->updateTime(-(logic()->getTime() - 0.5f));
    tapRight(); // into the gap
    ASSERT_TRUE(runner()->isFallen());
    audio()->clearCalls();
    // 29 frames are 0.453 s, just short of the end; the 6 frames that follow bring it to 0.547 s,
    // just past it.
    step(frames(0.45f), kDt);
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    step(frames(0.1f), kDt);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/timer-stop.mp3"});
    EXPECT_EQ(view->getTimeLabel()->getString(), "0.00");
    EXPECT_EQ(view->getScoreLabel()->getString(), "2");
    const std::vector<std::string> shown = labelTexts(view->getEndGameLayer());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "2"), shown.end()) << "the end screen's score";

    step(frames(1.6f), kDt); // 2.15 s after the fall
    EXPECT_EQ(logic()->getScore(), 3) << "the recovery still ran";
    // Two places from the double jump, one into the gap and one from the recovery. The rules reach
    // 3 points, yet both the label and the end screen must keep the 2 that counted when time ran
    // out.
    EXPECT_EQ(world()->getTargetX(), -170.0f * 4);
    EXPECT_EQ(view->getScoreLabel()->getString(), "2");
    const std::vector<std::string> endTexts = labelTexts(view->getEndGameLayer());
    EXPECT_NE(std::find(endTexts.begin(), endTexts.end(), "2"), endTexts.end());
    EXPECT_EQ(std::find(endTexts.begin(), endTexts.end(), "3"), endTexts.end());
}

TEST_F(G4MainGameViewTest, ARestartDuringAFallStartsTheNewRowCleanly) {
    arrange(rowWithGapAt(1));
    tapRight();
    step(frames(0.5f), kDt);
    press(view->getPauseBtn());
    step(1, kDt);
    pressText("RESTART");
    // Far longer than the 1.5 s that were left until the recovery. If the restart failed to cancel
    // it, the new row would show a point and a scroll nobody asked for.
    step(frames(3.0f), kDt);
    EXPECT_EQ(logic()->getScore(), 0);
    EXPECT_EQ(world()->getCurrentIndex(), 0);
    EXPECT_EQ(world()->getTargetX(), 0.0f);
    EXPECT_EQ(world()->getParallax()->getPositionX(), 0.0f);
    EXPECT_FALSE(runner()->isFallen());
    EXPECT_TRUE(runner()->getSprite()->isVisible());
    EXPECT_FALSE(world()->getFallSprite()->isVisible());
    expectWorldMatchesRules();
    tapRight();
    EXPECT_EQ(world()->getCurrentIndex(), 1);
}

// Restarts about 0.1 s into the jump, while the runner's picture is still moving, by both routes.
// The restart must stop that movement and put the picture back, or the new round would begin with
// him off his ground.
TEST_F(G4MainGameViewTest, ARestartJustAfterAJumpIntoAGapPutsTheRunnerBackOnItsGround) {
    for (bool fromTheEndScreen : {false, true}) {
        SCOPED_TRACE(fromTheEndScreen ? "from the end screen" : "from the pause screen");
        arrange(rowWithGapAt(1));
        // A double jump clears the gap at index 1, so the countdown starts without a fall, and the
        // half second after it lets that jump finish before the row is arranged again.
        tapLeft(); // the countdown runs
        step(frames(0.5f), kDt);
        arrange(rowWithGapAt(1));
        if (fromTheEndScreen) {
            // Two frames remain, enough for the tap to be taken while the round still runs; the
            // six frames stepped after it then cover both the end and the start of the jump.
            logic()->updateTime(-(logic()->getTime() - 2 * kDt));
        }
        tapRight(); // into the gap
        ASSERT_TRUE(runner()->isFallen());
        step(frames(0.1f), kDt);
        if (fromTheEndScreen) {
            ASSERT_TRUE(view->getEndGameLayer()->isVisible());
            press(buttonWithImage("common/close.png", view->getEndGameLayer()));
        } else {
            press(view->getPauseBtn());
            pressText("RESTART");
        }
        step(frames(1.0f), kDt);
        const engine::Size size = runner()->getContentSize();
        // The middle of the runner's own box is the picture's resting position. Together with no
        // running actions it shows that nothing will move him afterwards.
        EXPECT_EQ(runner()->getSprite()->getPosition(), engine::Vec2(size.width / 2, size.height / 2))
            << "the picture stands on the ground, not in mid-jump";
        EXPECT_EQ(runner()->getSprite()->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(runner()->getSprite()->isVisible());
        EXPECT_FALSE(runner()->isFallen());
    }
}

TEST_F(G4MainGameViewTest, AFallWaitsOutAPauseAndRecoversAfterTheResume) {
    arrange(rowWithGapAt(1));
    tapRight(); // into the gap
    ASSERT_TRUE(runner()->isFallen());
    step(frames(0.5f), kDt);
    press(view->getPauseBtn());
    const int score = logic()->getScore();
    const int place = world()->getCurrentIndex();
    // Twice the 1.5 s left until the recovery, so a delay that kept counting under the pause
    // screen would have scored by now.
    step(frames(3.0f), kDt);
    EXPECT_EQ(logic()->getScore(), score) << "no ground scored under the pause screen";
    EXPECT_EQ(world()->getCurrentIndex(), place);
    EXPECT_TRUE(runner()->isFallen());

    pressText("CONTINUE");
    // The fall had used 0.5 s before the pause, so these 2 s bring it to 2.5 s, past both the
    // recovery and the moment input is accepted again.
    step(frames(2.0f), kDt);
    EXPECT_EQ(logic()->getScore(), score + 1) << "the recovery ran after the resume";
    EXPECT_FALSE(runner()->isFallen());
}

// The press begins while the round runs and is released after the end. A jump at the release could
// score, catch a clock or start the countdown again, so all of these are checked along with the
// sounds.
TEST_F(G4MainGameViewTest, AJumpButtonHeldAcrossTheEndDoesNotJumpWhenLifted) {
    tapRight();
    step(frames(0.5f), kDt);
    // The round ends two frames from now, with the finger already down on the button.
    logic()->updateTime(-(logic()->getTime() - 2 * kDt));
    const engine::Vec2 button = centreOf(view->getJumpBtn());
    touchDown(button);
    step(frames(0.1f), kDt);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    const int score = logic()->getScore();
    const std::vector<std::string> shown = labelTexts(view->getEndGameLayer());
    audio()->clearCalls();

    touchUp(button);
    step(frames(1.0f), kDt);
    EXPECT_EQ(logic()->getScore(), score);
    EXPECT_FLOAT_EQ(logic()->getTime(), 0.0f) << "no clock was caught";
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(labelTexts(view->getEndGameLayer()), shown) << "the end screen's score stays";
    EXPECT_TRUE(effectsPlayed().empty()) << "no jump, and the round ended once";
}

TEST_F(G4MainGameViewTest, AClockLandedOnAddsFiveSecondsAtOnceAndIsShownPickedUp) {
    std::vector<st_G4_Ground> row = rowWithGapAt(6);
    row[1] = place(st_G4_Ground::GROUND_3, 1);
    row[2] = place(st_G4_Ground::GROUND_2, 1);
    arrange(row);
    tapRight();
    // Exactly 25, because the tap starts the countdown but no frame has passed yet. The rules add
    // the seconds on the tap, while the sound and the picture wait for the landing, between 0.3
    // and 0.4 s.
    EXPECT_EQ(logic()->getTime(), 25.0f);
    G4_GroundItem* landed = world()->getGrounds()[1].get();
    ASSERT_NE(landed->getClockSprite(), nullptr);
    step(frames(0.3f), kDt);
    EXPECT_TRUE(effectsPlayed().size() == 1u) << "only the jump so far";
    step(frames(0.1f), kDt);
    EXPECT_EQ(effectsPlayed().back(), "sound/time-pick.mp3");
    step(frames(1.0f), kDt);
    EXPECT_FALSE(landed->getClockSprite()->isVisible());

    // Goes from place 1 to place 3. About 1.4 s have been used, so the time is near 23.6; a clock
    // counted in passing would lift it above 25.
    tapLeft(); // over the clock at place 2
    EXPECT_LT(logic()->getTime(), 25.0f);
    step(frames(1.0f), kDt);
    EXPECT_TRUE(world()->getGrounds()[2]->getClockSprite()->isVisible());
}

TEST_F(G4MainGameViewTest, GroundsStand170ApartAlsoAcrossAGap) {
    arrange(rowWithGapAt(8));
    // A reference to the world's own list, so the two grounds added at the end of the test show up
    // in it.
    const auto& grounds = world()->getGrounds();
    for (size_t i = 0; i < grounds.size(); ++i) {
        if (grounds[i]) {
            EXPECT_EQ(grounds[i]->getPosition(),
                      engine::Vec2(170.0f * static_cast<float>(i) + width() / 2, 200.0f));
        }
    }
    // The row ends in a gap's ground: append a gap and then a ground 340 past the one before the gap.
    world()->addGround(kGap);
    world()->addGround(kG3);
    EXPECT_EQ(grounds.back()->getPositionX(), grounds[9]->getPositionX() + 340.0f);
}

TEST_F(G4MainGameViewTest, TheWorldFollowsTheRulesThroughALongRoundOfJumpsAndFalls) {
    // Keeps the round from ending during 300 actions and their falls. The row is the one dealt at
    // the start of the game, so the places come from the rules' own draws.
    logic()->updateTime(10000.0f);
    int falls = 0;
    for (int action = 0; action < 300; ++action) {
        if (lrand48() % 2 == 0) {
            tapRight();
        } else {
            tapLeft();
        }
        falls += runner()->isFallen() ? 1 : 0;
        // 0 to 19 frames pass, so the next tap can arrive while the last jump or scroll is still
        // under way, and the rows must match even then.
        step(static_cast<int>(lrand48() % 20), kDt);
        expectWorldMatchesRules();
        if (testing::Test::HasFailure()) {
            FAIL() << "after action " << action;
        }
        // Taps are ignored during a fall, so the loop waits until the runner is back, comparing
        // along the way to catch a mismatch around the recovery.
        while (runner()->isFallen()) {
            step(8, kDt);
            expectWorldMatchesRules();
        }
    }
    EXPECT_GT(falls, 10);
    EXPECT_GT(logic()->getScore(), 150) << "the last stage was reached";
    EXPECT_LT(world()->getGrounds().size(), 20u) << "grounds that scrolled away were dropped";
    for (int layer = 0; layer < 4; ++layer) {
        for (engine::Sprite* tile : world()->getTiles(layer)) {
            // Looks at the right edge of each background tile on screen. A tile that was not moved
            // ahead again would drift ever further left as the world scrolls, and soon pass -600.
            EXPECT_GT(tile->convertToWorldSpace({tile->getContentSize().width, 0}).x, -600.0f) << layer;
        }
    }
}

} // namespace
