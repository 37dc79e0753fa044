/*
 * Plays rounds of the platform-crossing game through simulated touches, button presses and fixed
 * frame steps, and checks layout, state, score and sound counts. A round goes from kReady to
 * kGrowing while the finger is down, then kTurning and kRunning, and ends back in kReady with a
 * point or in kFalling and kDead. The next platform slides in at the start of each round, so a
 * test must let it settle before measuring a bridge to it. Positions are world points: a
 * platform's position is its top right corner, and the world starts at x = 30, so screen x is then
 * 30 more.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/runtime/EventDispatcher.h"
#include "gui/h1/mainGame/H1_Bg.h"
#include "tests/gui/h1/H1Fixture.h"

namespace {

class H1MainLoopTest : public H1Fixture {};

// Nothing presses start here, so the world has no platform, runner or background yet; they come
// with the first round.
TEST_F(H1MainLoopTest, BeforeTheStartTheWorldIsEmptyUnderTheStartScreen) {
    EXPECT_NE(view->getPreGameLayer(), nullptr);
    EXPECT_EQ(view->getWorld()->getChildrenCount(), 0u);
    EXPECT_FALSE(view->getScoreLabel()->isVisible());
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
}

// Ten columns give 72 + 40 x 8 = 392 points. The runner stands 30 points inside the right edge, at
// 70, and the world's offset of 30 brings him to screen x 100.
TEST_F(H1MainLoopTest, FirstPlatformIs392WideAt100By350WithTheRunnerShownAtScreenX100) {
    start();
    H1_Ground* ground = view->getCurrentGround();
    EXPECT_EQ(ground->getNumberBit(), 10);
    EXPECT_FLOAT_EQ(ground->getGroundWidth(), 392.0f);
    EXPECT_EQ(ground->getPosition(), engine::Vec2(100.0f, 350.0f));
    EXPECT_EQ(runner()->getPosition(), engine::Vec2(70.0f, 350.0f));
    EXPECT_FLOAT_EQ(screenX(runner()), 100.0f);
    // The box hangs left and down from the position: 100 - 392 = -292, and 350 - 100 = 250.
    EXPECT_EQ(view->getStandRect(), engine::Rect(-292.0f, 250.0f, 392.0f, 100.0f));
    EXPECT_EQ(view->getPlayState(), View::kReady);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    EXPECT_TRUE(view->getScoreLabel()->isVisible());
}

// Many seeds are tried so that the limits are met by a wide spread of draws. Each round must
// settle first, because the platform's position still changes while it slides in.
TEST_F(H1MainLoopTest, NewPlatformsHaveOneToFiveColumnsAndStayWithinTheirGapLimits) {
    start();
    std::set<float> widths;
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        view->restartGame();
        settle();
        H1_Ground* next = view->getNextGround();
        const float current = view->getCurrentGround()->getPositionX();
        const float w = next->getGroundWidth();
        widths.insert(w);
        EXPECT_GE(next->getPositionX() - w, current + 30.0f) << "seed " << seed;
        EXPECT_LE(next->getPositionX(), current + width() - 100.0f) << "seed " << seed;
        EXPECT_EQ(next->getPositionY(), 350.0f);
        EXPECT_EQ(view->getTargetRect(), next->getGroundRect());
    }
    // Comparing whole sets checks both ways: no other width turned up, and each of the five was
    // drawn at least once. One column is 36 wide, two are 72, and each further one adds 40.
    EXPECT_EQ(widths, (std::set<float>{36.0f, 72.0f, 112.0f, 152.0f, 192.0f}));
}

// The draw puts the next platform's right edge up to W - 100 beyond the current one's, which the
// view's 30-point offset can push past the screen's edge: such a platform stops at the edge, and
// every other draw stands where it falls.
TEST_F(H1MainLoopTest, TheNextPlatformLiesWhollyOnScreenAndKeepsItsDrawWhereItFits) {
    struct Shape {
        const char* name;
        float width, height; // pixels
    };
    const Shape shapes[] = {
        {"9:21", 1080, 2520}, {"9:20", 1080, 2400}, {"9:16", 720, 1280}, {"3:4", 1536, 2048}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        recreateOnScreen(shape.width, shape.height);
        start();
        int clamped = 0;
        for (long seed = 1; seed <= 200; ++seed) {
            // Draws the same numbers as the view will, in the same order: first the columns, then
            // the right edge. An added or reordered lrand48() call in the view's round setup would
            // break this match.
            srand48(seed);
            const long columns = lrand48() % 5 + 1;
            const float current = view->getCurrentGround()->getPositionX();
            const float w = columns == 1 ? 36.0f : 72.0f + 40.0f * static_cast<float>(columns - 2);
            // With a width of 720 and three columns, w is 112, so lo = 100 + 30 + 112 = 242 and hi
            // = 100 + 720 - 100 = 720. Both ends can be drawn.
            const long lo = static_cast<long>(current + 30.0f + w);
            const long hi = static_cast<long>(current + width() - 100.0f);
            const auto drawn = static_cast<float>(lrand48() % (hi - lo + 1) + lo);

            // Seeding again rewinds the generator, so the restart sees the draws just predicted.
            // The current platform's x read above still holds, as a round begins with it at 100.
            srand48(seed);
            view->restartGame();
            settle();
            H1_Ground* next = view->getNextGround();
            const float right = screenX(next);
            EXPECT_LE(right, width()) << "seed " << seed;
            EXPECT_GE(right - next->getGroundWidth(), 0.0f) << "seed " << seed;
            const float onScreenMost = current + width() - 130.0f; // runner 30 left of the edge, at 100
            // At a width of 720 the limit is 100 + 720 - 130 = 690, which is screen x 720. A draw
            // of 500 stays at 500, while one of 710 becomes 690.
            EXPECT_EQ(next->getPositionX(), std::min(drawn, onScreenMost)) << "seed " << seed;
            clamped += drawn > onScreenMost ? 1 : 0;
        }
        EXPECT_GT(clamped, 0) << "no draw reached past the edge: the case is not covered";
    }
}

// The seed is set after the new view exists and before start(), because pressing start draws the
// first round's platform.
TEST_F(H1MainLoopTest, WithSeedSevenOnATabletTheNextPlatformStopsAtTheEdge) {
    recreateOnScreen(1536, 2048);
    srand48(7);
    start();
    H1_Ground* next = view->getNextGround();
    EXPECT_FLOAT_EQ(screenX(next), width()) << "its right edge, 30 points past the screen before";
    EXPECT_FLOAT_EQ(next->getGroundWidth(), 36.0f);
}

// Presses the button directly instead of calling start(), which would wait until the slide is
// over.
TEST_F(H1MainLoopTest, NextPlatformSlidesInFromOffScreenInATenthOfASecond) {
    pressText("START GAME");
    H1_Ground* next = view->getNextGround();
    EXPECT_GT(screenX(next) - next->getGroundWidth(), width());
    // Until the slide ends, the target box is still that of the current platform. The fixture's
    // settle() relies on this difference to tell when the platform has arrived.
    EXPECT_EQ(view->getTargetRect(), view->getCurrentGround()->getGroundRect());
    // Four steps of 1/40 second make up the whole tenth of a second.
    step(4, 1.0f / 40);
    EXPECT_GT(screenX(next) - next->getGroundWidth(), 0.0f);
    EXPECT_LT(screenX(next), width());
    EXPECT_EQ(view->getTargetRect(), next->getGroundRect());
    EXPECT_EQ(view->getStandRect(), view->getCurrentGround()->getGroundRect());
}

TEST_F(H1MainLoopTest, HoldingHalfASecondGrowsTheStickFromOneToEleven) {
    start();
    touchDown(holdPoint());
    ASSERT_EQ(view->getPlayState(), View::kGrowing);
    engine::Sprite* stick = view->getStick();
    // The stick stands 3 points inside the platform's right edge at 100.
    EXPECT_EQ(stick->getPosition(), engine::Vec2(97.0f, 350.0f));
    EXPECT_FLOAT_EQ(view->getStickScale(), 1.0f);
    // Thirty frames add 10 to the scale, a third for each frame.
    step(30, kDt);
    EXPECT_NEAR(view->getStickScale(), 11.0f, 1e-4f);
    EXPECT_FLOAT_EQ(stick->getScaleY(), view->getStickScale());
    // The growing sound starts on every fifth frame.
    EXPECT_EQ(effectCount("h1/sound/stick_grow_loop.wav"), 6);
}

// Nine frames grow the scale from 1 to 4, and the stick is 10 points wide, so the bridge is 40
// long.
TEST_F(H1MainLoopTest, LiftingTheFingerTurnsTheStickOverToTheRightInHalfASecond) {
    start();
    touchDown(holdPoint());
    step(9, kDt);
    touchUp(holdPoint());
    const float length = view->getStickLength();
    EXPECT_NEAR(length, 10.0f * 4.0f, 1e-3f);
    // The box is that of the stick already lying flat, though the turn has just begun: it starts
    // at the stick's x and is 10 high, centred on the platform's top at 350.
    EXPECT_EQ(view->getStickRect(), engine::Rect(97.0f, 345.0f, length, 10.0f));
    EXPECT_EQ(view->getPlayState(), View::kTurning);
    // The turn takes 30 frames; stopping one short of that pins down the frame on which the run
    // begins.
    step(29, kDt);
    EXPECT_EQ(view->getPlayState(), View::kTurning);
    step(1, kDt);
    EXPECT_EQ(view->getPlayState(), View::kRunning);
    EXPECT_FLOAT_EQ(view->getStick()->getRotation(), 90.0f);
    EXPECT_EQ(effectCount("h1/sound/fall.wav"), 1);
}

// The far edge is read before the crossing, because on landing the next platform becomes the
// current one and another takes its place.
TEST_F(H1MainLoopTest, ABridgeEndingOnTheFarEdgeLandsTheRunnerThirtyPointsShortOfIt) {
    start();
    const float farEdge = view->getNextGround()->getPositionX();
    bridge(distanceToFarEdge());
    // bridge() leaves the state at kTurning, so this wait for kReady cannot succeed before the
    // crossing is done.
    ASSERT_TRUE(stepUntilState(View::kReady));
    EXPECT_FLOAT_EQ(runner()->getPositionX(), farEdge - 30.0f);
    // The world has scrolled to bring the runner back to the screen x he started from.
    EXPECT_FLOAT_EQ(screenX(runner()), 100.0f);
    EXPECT_EQ(view->getScore(), 1);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 1");
    EXPECT_EQ(view->getCurrentGround()->getPositionX(), farEdge);
    EXPECT_EQ(effectCount("h1/sound/victory.wav"), 1);

    // And the next crossing scores again.
    settle();
    // Ten points less than the full distance still lands on the narrowest platform, which is 36
    // wide.
    bridge(distanceToFarEdge() - 10.0f);
    ASSERT_TRUE(stepUntilState(View::kReady));
    EXPECT_EQ(view->getScore(), 2);
}

// Thirty crossings add some 60 nodes, so the bound of 8 above the starting count fails if the old
// ones stay.
TEST_F(H1MainLoopTest, PlatformsAndSticksLeftFarBehindLeaveTheWorld) {
    start();
    const size_t atStart = view->getWorld()->getChildrenCount();
    for (int crossing = 1; crossing <= 30; ++crossing) {
        bridge(distanceToFarEdge());
        ASSERT_TRUE(stepUntilState(View::kReady));
        ASSERT_EQ(view->getScore(), crossing);
        settle();
    }
    // Each crossing adds a platform and a stick; those off the left of the screen go again.
    EXPECT_LE(view->getWorld()->getChildrenCount(), atStart + 8);
    // The world's x is where its origin appears on screen, so the left edge of the screen lies at
    // minus that in world points.
    const float screenLeft = -view->getWorld()->getPositionX();
    for (const auto& child : view->getWorld()->getChildren()) {
        // The world also holds sticks, the runner and the background, which the cast skips.
        if (auto* ground = dynamic_cast<H1_Ground*>(child.get())) {
            EXPECT_GE(ground->getGroundRect().getMaxX(), screenLeft);
        }
    }
}

TEST_F(H1MainLoopTest, AGapNarrowerThanTheLegBoxDoesNotDropTheRunner) {
    start();
    // Taking the platform's width from the distance to its far edge leaves the width of the gap.
    const float nearEdge = distanceToFarEdge() - view->getNextGround()->getGroundWidth();
    // The stick stands 3 points inside the platform: its tip stops 23 points short of the next one.
    bridge(nearEdge - 20.0f);
    ASSERT_TRUE(stepUntilState(View::kReady));
    EXPECT_EQ(view->getScore(), 1);
}

// One way to miss. bridgeShort chooses the edge to measure from: {25, true} gives a bridge 25
// points shorter than the gap, and {1, false} one that is a single point longer than the distance
// to the far edge.
struct FallCase {
    const char* name;
    float beyondFarEdge; // points the bridge reaches past the next platform's right edge, or
    bool bridgeShort;    // the points it ends short of the next platform's left edge
};

// Combines the game fixture with a FallCase, so that each miss runs as a test of its own with a
// fresh view.
class H1FallTest : public H1Fixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(H1FallTest, BridgeThatMissesDropsTheRunnerAndEndsTheGameOneSecondLater) {
    start();
    const FallCase& c = GetParam();
    const float nearEdge = distanceToFarEdge() - view->getNextGround()->getGroundWidth();
    // The platform gap is at least 30 points, so the short case still leaves a bridge of 5 or
    // more.
    bridge(c.bridgeShort ? nearEdge - c.beyondFarEdge : distanceToFarEdge() + c.beyondFarEdge);
    ASSERT_TRUE(stepUntilState(View::kFalling));
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    const float yAtFall = runner()->getPositionY();

    int frames = 0;
    // The frame limit turns an end screen that does not appear into a failed check instead of an
    // endless loop.
    while (!view->getEndGameLayer()->isVisible() && frames < 200) {
        step(1, kDt);
        ++frames;
    }
    // The tolerance of one and a half frames allows for the frame in which the fall began and for
    // rounding.
    EXPECT_NEAR(static_cast<float>(frames) * kDt, 1.0f, 1.5f * kDt);
    EXPECT_EQ(view->getPlayState(), View::kDead);
    // The bridge lay at 90 degrees and has swung on to hang straight down.
    EXPECT_FLOAT_EQ(view->getStick()->getRotation(), 180.0f);
    EXPECT_LT(runner()->getPositionY(), yAtFall - 400.0f);
    EXPECT_EQ(view->getScore(), 0);
    EXPECT_EQ(effectCount("h1/sound/dead.wav"), 1);
    EXPECT_FALSE(view->getPauseBtn()->isVisible());
    // The shake is over and the world is back where it was.
    EXPECT_FLOAT_EQ(view->getWorld()->getPositionY(), 0.0f);
}

// A single point too many is already a miss. The names become part of the test names, so they may
// hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(Misses, H1FallTest,
                         ::testing::Values(FallCase{"Short", 25.0f, true}, FallCase{"Long", 1.0f, false},
                                           FallCase{"FarTooLong", 200.0f, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(H1MainLoopTest, RestartFromTheEndScreenBeginsAFreshRoundAtZero) {
    start();
    bridge(distanceToFarEdge());
    ASSERT_TRUE(stepUntilState(View::kReady));
    settle();
    // Five points cannot span a gap of 30 or more, so this reliably ends the round with the score
    // at 1.
    bridge(5.0f);
    for (int i = 0; i < 120 && !view->getEndGameLayer()->isVisible(); ++i) {
        step(1, kDt);
    }
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_TRUE(findLabel("1") != nullptr) << "the end screen shows the platforms reached";

    view->restartGame();
    settle();
    EXPECT_EQ(view->getScore(), 0);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    EXPECT_EQ(view->getPlayState(), View::kReady);
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(view->getCurrentGround()->getPosition(), engine::Vec2(100.0f, 350.0f));
    // Exact counts show that the restart cleared the old round's nodes before building the new
    // ones.
    EXPECT_EQ(findAll<H1_Ground>(view->getWorld()).size(), 2u);
    EXPECT_EQ(findAll<H1_Bg>(view->getWorld()).size(), 1u);
    EXPECT_EQ(view->getWorld()->getPosition(), engine::Vec2(30.0f, 0.0f));
}

// Tries a touch in both states of one crossing, in the order in which they occur, and then lets
// the crossing finish to show that it was not disturbed.
TEST_F(H1MainLoopTest, TouchesWhileTurningOrRunningAreNotClaimedAndChangeNothing) {
    start();
    bridge(distanceToFarEdge());
    for (int state : {View::kTurning, View::kRunning}) {
        ASSERT_TRUE(stepUntilState(state));
        engine::Sprite* stick = view->getStick();
        const float length = view->getStickLength();
        const size_t children = view->getWorld()->getChildrenCount();
        // The view refuses on its state alone, so no touch or event is needed for the call.
        EXPECT_FALSE(view->onTouchBegan(nullptr, nullptr));
        touchDown(holdPoint());
        step(3, kDt);
        touchUp(holdPoint());
        EXPECT_EQ(view->getStick(), stick);
        EXPECT_EQ(view->getStickLength(), length);
        EXPECT_EQ(view->getWorld()->getChildrenCount(), children);
        EXPECT_EQ(effectCount("h1/sound/stick_grow_loop.wav"), 0);
    }
    ASSERT_TRUE(stepUntilState(View::kReady));
    EXPECT_EQ(view->getScore(), 1);
}

// The turn is cut after 10 of its 30 frames. The 90 paused frames would have finished it three
// times over, had it gone on.
TEST_F(H1MainLoopTest, APauseDuringTheTurnResumesWhereItWasAndTheRunnerStillCrosses) {
    start();
    bridge(distanceToFarEdge());
    step(10, kDt);
    const float rotation = view->getStick()->getRotation();
    view->pauseGame();
    EXPECT_EQ(view->getPlayState(), View::kPaused);
    step(90, kDt);
    EXPECT_EQ(view->getPlayState(), View::kPaused);
    EXPECT_FLOAT_EQ(view->getStick()->getRotation(), rotation);

    pressText("CONTINUE");
    EXPECT_EQ(view->getPlayState(), View::kTurning);
    // The remaining 20 frames complete the turn, so the pause neither restarted nor shortened it.
    step(20, kDt);
    EXPECT_EQ(view->getPlayState(), View::kRunning);
    ASSERT_TRUE(stepUntilState(View::kReady));
    EXPECT_EQ(view->getScore(), 1);
}

// Pauses as soon as the crossing ends, without settle(), to catch the new platform still on its
// way in.
TEST_F(H1MainLoopTest, APauseDuringTheSlideHoldsTheNextPlatformOffItsPlace) {
    start();
    bridge(distanceToFarEdge());
    ASSERT_TRUE(stepUntilState(View::kReady));
    H1_Ground* next = view->getNextGround();
    view->pauseGame();
    const float x = next->getPositionX();
    step(30, kDt);
    EXPECT_EQ(next->getPositionX(), x);
    EXPECT_NE(view->getTargetRect(), next->getGroundRect());
    pressText("CONTINUE");
    settle();
    EXPECT_EQ(view->getPlayState(), View::kReady);
}

TEST_F(H1MainLoopTest, AFingerLiftedDuringAPauseWhileGrowingLetsTheStickFallOnResume) {
    start();
    touchDown(holdPoint());
    step(6, kDt);
    view->pauseGame();
    const float scale = view->getStickScale();
    // The lift arrives while the game is paused. It must be remembered, not acted on at once, or
    // the stick would turn behind the pause screen; if it were lost, the stick would go on growing
    // with no finger down.
    touchUp(holdPoint());
    step(60, kDt);
    EXPECT_EQ(view->getPlayState(), View::kPaused);
    EXPECT_EQ(view->getStickScale(), scale);
    EXPECT_FLOAT_EQ(view->getStick()->getRotation(), 0.0f);

    pressText("CONTINUE");
    EXPECT_EQ(view->getPlayState(), View::kTurning);
    // Six frames bring the scale to 3, so the bridge is 30 points long.
    EXPECT_FLOAT_EQ(view->getStickLength(), 10.0f * scale);
    EXPECT_TRUE(stepUntilState(View::kRunning, 40));
}

// A cancelled touch gets no lift afterwards, so the cancel itself has to let the stick fall.
TEST_F(H1MainLoopTest, ACancelledTouchLetsGoOfTheStick) {
    start();
    touchDown(holdPoint());
    step(6, kDt);
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(0, holdPoint());
    EXPECT_EQ(view->getPlayState(), View::kTurning);
    EXPECT_TRUE(stepUntilState(View::kRunning, 40));
}

// Interrupts the shake a few frames in, when the world is off its place and the end screen is
// still to come.
TEST_F(H1MainLoopTest, ARestartFromThePauseScreenDuringTheShakeLeavesTheWorldInPlace) {
    start();
    bridge(5.0f);
    ASSERT_TRUE(stepUntilState(View::kDead));
    step(3, kDt);
    view->pauseGame();
    pressText("RESTART");
    // Waits out the second after which the end screen of the dropped round would have appeared. It
    // also gives the new platform time to slide in, so bridge() below needs no settle().
    step(60, kDt);
    EXPECT_EQ(view->getPlayState(), View::kReady);
    EXPECT_EQ(view->getWorld()->getPosition(), engine::Vec2(30.0f, 0.0f));
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    // The new round plays.
    bridge(distanceToFarEdge());
    EXPECT_TRUE(stepUntilState(View::kReady));
    EXPECT_EQ(view->getScore(), 1);
}

} // namespace
