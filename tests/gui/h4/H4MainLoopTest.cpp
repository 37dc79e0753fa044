/*
 * Plays the H4 game frame by frame and checks climbing, leaps, waves, collisions, balls, coins,
 * pause, restart, score and walls. The figure climbs inside a world node that sinks at the same
 * rate, so on a wall it keeps its height on the screen. The distance climbed feeds the wall speed,
 * the waves and the score. Tests press start first, because no figure exists before that. They
 * then set up rare situations directly: they call a wave by number, move an actor onto the figure,
 * or write the distance, time or ball count.
 */
#include <cmath>
#include <string>

#include "engine/scene/MenuItemImage.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_CharManager.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "tests/gui/h4/H4Fixture.h"

namespace {

using View = H4_MainGameView;

class H4MainLoopTest : public H4Fixture {};

TEST_F(H4MainLoopTest, NothingMovesBeforeTheStart) {
    step(30, kDt);
    EXPECT_EQ(view->getCharState(), View::kNotStarted);
    EXPECT_EQ(figure(), nullptr);
    EXPECT_FLOAT_EQ(view->getWorld()->getPositionY(), 0.0f);
    EXPECT_FALSE(view->getScoreLabel()->isVisible());
}

TEST_F(H4MainLoopTest, FirstFrameAfterTheStartScrollsByItsShare) {
    start();
    ASSERT_NE(figure(), nullptr);
    EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
    EXPECT_FLOAT_EQ(figure()->getPositionY(), 200.0f);
    EXPECT_FLOAT_EQ(figure()->getRotation(), 100.0f);
    EXPECT_FLOAT_EQ(figure()->getScaleX(), -1.0f);
    const float wallY = view->getLeftWalls()[3]->getPositionY();

    // The frame moves with the old speed, 300 * 0.016 = 4.8, and then works out the new one from
    // the distance gained: 300 * (4.8 / 50000 + 1) = 300.0288. Moving with the new speed would
    // give 4.80046 and miss the tolerance of 1e-4.
    step(1, 0.016f);
    EXPECT_FLOAT_EQ(view->getVelocity().y, 300.0f * (4.8f / 50000.0f + 1.0f));
    EXPECT_NEAR(view->getWorld()->getPositionY(), -4.8f, 1e-4f);
    EXPECT_NEAR(figure()->getPositionY(), 204.8f, 1e-4f);
    EXPECT_NEAR(view->getDistance(), 4.8f, 1e-4f);
    EXPECT_NEAR(view->getSpawnDistance(), 4.8f, 1e-4f);
    EXPECT_NEAR(view->getLeftWalls()[3]->getPositionY(), wallY - 4.8f, 1e-4f);
    // The figure stays 200 points above the bottom of the screen.
    EXPECT_NEAR(view->getWorld()->convertToWorldSpace(figure()->getPosition()).y, 200.0f, 1e-3f);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    EXPECT_EQ(view->getCoinLabel()->getString(), "Coin: 50");
    EXPECT_EQ(view->getBallLabel()->getString(), "1");
}

TEST_F(H4MainLoopTest, SpeedOnAWallDoublesAfterFiftyThousandPoints) {
    start();
    H4TestAccess::setDistance(view, 50000.0f);
    // At 50000 points the factor is 50000 / 50000 + 1 = 2, so 300 becomes 600. The frame itself
    // adds about 5 points, worth 0.03 of speed, which the tolerance covers.
    step(1, kDt);
    EXPECT_NEAR(view->getVelocity().y, 600.0f, 0.1f);
}

TEST_F(H4MainLoopTest, OnlyATapAboveTwoHundredLeaps) {
    start();
    step(1, kDt);
    const float speed = view->getVelocity().y;
    // The limit itself is excluded: a tap at exactly 200 is no leap, one at 201 is.
    tap({width() / 2, 200.0f});
    EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
    EXPECT_EQ(view->getVelocity(), engine::Vec2(0.0f, speed));

    tap({width() / 2, 201.0f});
    EXPECT_EQ(view->getCharState(), View::kInFlight);
    // The leap adds 300 to the climbing speed of that moment and flies sideways at 700, to the
    // right from the left wall and to the left from the right one.
    EXPECT_EQ(view->getVelocity(), engine::Vec2(700.0f, speed + 300.0f));

    // A tap in flight does nothing more.
    tap({width() / 2, 600.0f});
    EXPECT_EQ(view->getVelocity(), engine::Vec2(700.0f, speed + 300.0f));
}

TEST_F(H4MainLoopTest, LandsOnTheRightWallTurnedMinusHundredInTheFrameItPassesTheLine) {
    start();
    step(1, kDt);
    leap();
    // The line lies 10 points deeper than the spot where half the figure's width would touch the
    // wall, so the figure lands slightly inside it.
    const float line = width() - view->getWallWidth() - figure()->getContentSize().width / 2 + 10.0f;
    float before = figure()->getPositionX();
    // Landing is decided after the move, so the figure ends that frame beyond the line and not on
    // it. The limit of 120 frames stops the loop if it never lands.
    for (int i = 0; i < 120 && view->getCharState() == View::kInFlight; ++i) {
        before = figure()->getPositionX();
        step(1, kDt);
        if (view->getCharState() == View::kInFlight) {
            EXPECT_EQ(figure()->getRotation(), 0.0f);
            EXPECT_EQ(figure()->getScaleX(), 1.0f);
        }
    }
    ASSERT_EQ(view->getCharState(), View::kOnRightWall);
    EXPECT_LE(before, line);
    EXPECT_GT(figure()->getPositionX(), line);
    EXPECT_FLOAT_EQ(figure()->getRotation(), -100.0f);
    EXPECT_FLOAT_EQ(figure()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view->getVelocity().x, 0.0f);

    // And back to the left wall, turned 100 and mirrored.
    leap();
    EXPECT_FLOAT_EQ(view->getVelocity().x, -700.0f);
    for (int i = 0; i < 120 && view->getCharState() == View::kInFlight; ++i) {
        step(1, kDt);
    }
    ASSERT_EQ(view->getCharState(), View::kOnLeftWall);
    // The left line mirrors the right one: wall width plus half the figure, less 10.
    EXPECT_LT(figure()->getPositionX(), view->getWallWidth() + figure()->getContentSize().width / 2 - 10.0f);
    EXPECT_FLOAT_EQ(figure()->getRotation(), 100.0f);
    EXPECT_FLOAT_EQ(figure()->getScaleX(), -1.0f);
}

// r is the number passed to callEmnemy, and the other fields are the list sizes expected after
// that one call.
struct WaveCase {
    int r;
    size_t balls, birds, squirrels, archers, cots;
};

class H4WaveTest : public H4Fixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(H4WaveTest, EachBandOfRBringsItsWave) {
    const WaveCase& wave = GetParam();
    start();
    step(1, kDt);
    // Counted after the start, so the figure is already included and growth comes from the wave
    // alone.
    const size_t childrenBefore = view->getWorld()->getChildrenCount();
    view->callEmnemy(wave.r);
    EXPECT_EQ(view->getBalls().size(), wave.balls);
    EXPECT_EQ(view->getBirds().size(), wave.birds);
    EXPECT_EQ(view->getSquirrels().size(), wave.squirrels);
    EXPECT_EQ(view->getArchers().size(), wave.archers);
    EXPECT_EQ(view->getCots().size(), wave.cots);

    // callEmnemy runs no frame, so the figure still stands where it stood at the call, and the
    // spawn height is one screen above it.
    const float y = figure()->getPositionY() + height();
    const float wall = view->getWallWidth();
    const float leftLane = wall + 50.0f;
    const float rightLane = width() - wall - 50.0f;
    const auto expectAtTop = [&](engine::Node* node) {
        EXPECT_EQ(node->getParent(), view->getWorld());
        EXPECT_FLOAT_EQ(node->getPositionY(), y);
    };
    for (const auto& ball : view->getBalls()) {
        expectAtTop(ball);
        EXPECT_GE(ball->getPositionX(), std::floor(leftLane));
        // The range includes its left end and excludes its right one, so a ball starts short of
        // the right lane.
        EXPECT_LT(ball->getPositionX(), std::floor(leftLane) + std::floor(width() - 2 * wall - 100.0f));
    }
    for (const auto& bird : view->getBirds()) {
        expectAtTop(bird);
        EXPECT_TRUE(bird->getPositionX() == leftLane || bird->getPositionX() == rightLane);
    }
    for (const auto& squirrel : view->getSquirrels()) {
        expectAtTop(squirrel);
        EXPECT_TRUE(squirrel->getPositionX() == leftLane || squirrel->getPositionX() == rightLane);
        // Its branch spans the shaft under it.
        EXPECT_GT(view->getWorld()->getChildrenCount(), childrenBefore + 3);
    }
    for (const auto& archer : view->getArchers()) {
        expectAtTop(archer);
        EXPECT_FLOAT_EQ(archer->getPositionX(), width() - wall + 20.0f);
        EXPECT_TRUE(archer->getArrow()->isVisible());
    }
    for (const auto& cot : view->getCots()) {
        expectAtTop(cot);
        EXPECT_FLOAT_EQ(cot->getPositionX(), 0.0f);
    }
    if (wave.balls + wave.birds + wave.squirrels + wave.archers + wave.cots == 0) {
        // For an empty wave the lists alone would not reveal a stray node, so the world's child
        // count is compared too.
        EXPECT_EQ(view->getWorld()->getChildrenCount(), childrenBefore);
    }
}

// The values are the first and last number of each band: 1 to 5 a ball, 6 to 25 nothing, 26 to 50
// a bird, 51 to 75 a squirrel, 76 to 90 an archer, 91 to 100 a cot.
INSTANTIATE_TEST_SUITE_P(Bands, H4WaveTest,
                         ::testing::Values(WaveCase{1, 1, 0, 0, 0, 0}, WaveCase{5, 1, 0, 0, 0, 0},
                                           WaveCase{6, 0, 0, 0, 0, 0}, WaveCase{25, 0, 0, 0, 0, 0},
                                           WaveCase{26, 0, 1, 0, 0, 0}, WaveCase{50, 0, 1, 0, 0, 0},
                                           WaveCase{51, 0, 0, 1, 0, 0}, WaveCase{75, 0, 0, 1, 0, 0},
                                           WaveCase{76, 0, 0, 0, 1, 0}, WaveCase{90, 0, 0, 0, 1, 0},
                                           WaveCase{91, 0, 0, 0, 0, 1}, WaveCase{100, 0, 0, 0, 0, 1}));

TEST_F(H4MainLoopTest, AWaveComesEveryFourHundredPoints) {
    start();
    int waves = 0;
    float last = 0.0f;
    for (int i = 0; i < 600; ++i) {
        step(1, kDt);
        // The spawn distance grows with the climb and drops when a wave comes, so a smaller value
        // than in the last frame counts as one wave. A climb of 3000 points would give 3000 / 400
        // = 7.5, so 7 waves.
        if (view->getSpawnDistance() < last) {
            ++waves;
        }
        last = view->getSpawnDistance();
        // Checked after the count, so a wave in the very frame of the death is not lost.
        if (view->getCharState() == View::kDead) {
            break;
        }
    }
    EXPECT_EQ(waves, static_cast<int>(view->getDistance() / 400.0f));
}

TEST_F(H4MainLoopTest, ABirdSparesTheFigureInFlightButACotDoesNot) {
    start();
    step(1, kDt);
    leap();
    step(1, kDt);
    ASSERT_EQ(view->getCharState(), View::kInFlight);
    view->callEmnemy(26);
    H4_Bird* bird = view->getBirds().back();
    for (int i = 0; i < 10; ++i) {
        // Bird and figure both move, so the bird is put back before each frame. Ten frames at 700
        // points a second cover about 117 points, and the assertion after the loop makes sure that
        // no wall was reached.
        bird->setPosition(figure()->getPosition());
        step(1, kDt);
    }
    EXPECT_NE(view->getCharState(), View::kDead);
    ASSERT_EQ(view->getCharState(), View::kInFlight);

    hangCotOnFigure();
    step(1, kDt);
    // The hit is heard after the first frame; the state is read one frame later.
    EXPECT_EQ(lastEffect(), "h4/pop_1.mp3");
    step(1, kDt);
    EXPECT_EQ(view->getCharState(), View::kDead);
    EXPECT_EQ(figure()->getSkewY(), -1.0f);
}

TEST_F(H4MainLoopTest, ABirdKillsTheFigureOnAWall) {
    start();
    step(1, kDt);
    view->callEmnemy(26);
    view->getBirds().back()->setPosition(figure()->getPosition());
    step(2, kDt);
    EXPECT_EQ(view->getCharState(), View::kDead);
    // The shaft stops while the figure falls.
    const float worldY = view->getWorld()->getPositionY();
    const float figureY = figure()->getPositionY();
    step(30, kDt);
    EXPECT_FLOAT_EQ(view->getWorld()->getPositionY(), worldY);
    EXPECT_LT(figure()->getPositionY(), figureY - 100.0f);
}

TEST_F(H4MainLoopTest, ABallPickedUpWithThreeInHandIsGoneAndTheCountStaysThree) {
    start();
    step(1, kDt);
    // From 1 the count goes to 2. At the limit of 3 the ball still leaves play but adds nothing.
    for (int inHand : {1, 3}) {
        H4TestAccess::setBallCount(view, inHand);
        view->callEmnemy(1);
        // The pointer is used again after the pickup, so the ball object has to outlive its
        // removal from the world.
        engine::Sprite* ball = view->getBalls().back();
        ball->setPosition(figure()->getPosition());
        step(1, kDt);
        EXPECT_TRUE(view->getBalls().empty());
        EXPECT_EQ(ball->getParent(), nullptr);
        EXPECT_EQ(view->getBallCount(), inHand == 3 ? 3 : 2);
    }
    step(1, kDt);
    EXPECT_EQ(view->getBallLabel()->getString(), "3");
}

struct BuyCase {
    int coins;
    int ballsAfter;
    int coinsAfter;
};

class H4BuyBallTest : public H4Fixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(H4BuyBallTest, BallButtonWithNoBallBuysOneForThreeCoinsOnlyAboveThree) {
    const BuyCase& buy = GetParam();
    start();
    step(1, kDt);
    press(view->getBallBtn()); // spends the ball of the start
    ASSERT_EQ(view->getBallCount(), 0);
    // Half a second takes the timer from 5 to about 4.5, so a renewed bubble would show as a jump
    // back to 5.
    step(30, kDt);
    const float timerBefore = view->getBallTimer();
    UserVO::setGold(buy.coins);

    press(view->getBallBtn());
    EXPECT_EQ(view->getBallCount(), buy.ballsAfter);
    EXPECT_EQ(UserVO::getGold(), buy.coinsAfter);
    // Buying does not renew the bubble.
    EXPECT_FLOAT_EQ(view->getBallTimer(), timerBefore);
}

// A ball costs 3, but the purse must hold more than that: 4 coins buy one and leave 1, while 3
// coins buy nothing.
INSTANTIATE_TEST_SUITE_P(Coins, H4BuyBallTest,
                         ::testing::Values(BuyCase{4, 1, 1}, BuyCase{3, 0, 3}, BuyCase{0, 0, 0}));

TEST_F(H4MainLoopTest, TwoPressesWithTwoBallsRenewTheBubbleAndSpeedUpOnce) {
    start();
    step(1, kDt);
    H4TestAccess::setBallCount(view, 2);
    const float speed = view->getVelocity().y;
    press(view->getBallBtn());
    EXPECT_EQ(view->getBallState(), View::kInBubble);
    EXPECT_TRUE(figure()->isInball());
    EXPECT_FLOAT_EQ(view->getVelocity().y, speed + 1000.0f);
    step(60, kDt);

    press(view->getBallBtn());
    EXPECT_EQ(view->getBallCount(), 0);
    EXPECT_FLOAT_EQ(view->getBallTimer(), 5.0f);
    // The second press renews the time but does not add another 1000. The gain from distance rests
    // too, as the speed has not changed over the 60 frames.
    EXPECT_FLOAT_EQ(view->getVelocity().y, speed + 1000.0f);

    // Nothing touches the figure in the bubble, not even a cot.
    hangCotOnFigure();
    // 299 frames are 4.98 s, just inside the five seconds. The three frames that follow bring it
    // to 5.03 s and end the bubble.
    step(299, kDt);
    EXPECT_EQ(view->getBallState(), View::kInBubble);
    EXPECT_NE(view->getCharState(), View::kDead);
    step(3, kDt);
    EXPECT_EQ(view->getBallState(), 0);
    EXPECT_FALSE(figure()->isInball());
    EXPECT_LT(view->getVelocity().y, speed + 1000.0f);
}

TEST_F(H4MainLoopTest, BallButtonDoesNothingWhileDeadWithBallsInHand) {
    start();
    step(1, kDt);
    hangCotOnFigure();
    step(2, kDt);
    ASSERT_EQ(view->getCharState(), View::kDead);
    press(view->getBallBtn());
    // The ball from the start is still in hand, so there is no purchase either.
    EXPECT_EQ(view->getBallCount(), 1);
    EXPECT_EQ(view->getBallState(), 0);
}

// With no ball in hand the button buys one (above 3 coins) even while the figure is dead or the
// continue panel is up; with a ball in hand it does nothing in those states.
TEST_F(H4MainLoopTest, BallButtonBuysWhileDeadAndOnTheContinuePanelButUsesNoBallThere) {
    struct Case {
        const char* when;
        bool panel; // wait for the continue panel, else press while the figure falls
        int inHand;
        int coins;
        int ballsAfter;
        int coinsAfter;
    };
    // A purchase takes 3 coins, as in 50 - 3 = 47. With two balls in hand neither balls nor coins
    // change.
    const Case cases[] = {
        {"dead, no ball, 4 coins", false, 0, 4, 1, 1},    {"dead, no ball, 3 coins", false, 0, 3, 0, 3},
        {"panel, no ball, 4 coins", true, 0, 4, 1, 1},    {"panel, no ball, 3 coins", true, 0, 3, 0, 3},
        {"panel, no ball, 50 coins", true, 0, 50, 1, 47}, {"panel, two balls", true, 2, 50, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        UserVO::setGold(50);
        // The start button serves the first round. Later rounds use restartGame, which has to work
        // from the dead state or the open panel that the previous case left behind.
        if (view->getRoundsBegun() == 0) {
            start();
        } else {
            view->restartGame();
        }
        step(1, kDt);
        hangCotOnFigure();
        step(2, kDt);
        ASSERT_EQ(view->getCharState(), View::kDead);
        if (c.panel) {
            ASSERT_TRUE(stepUntilPanel());
        }
        // Written after the death, because a new round sets the count back to one ball.
        H4TestAccess::setBallCount(view, c.inHand);
        UserVO::setGold(c.coins);
        press(view->getBallBtn());
        EXPECT_EQ(view->getBallCount(), c.ballsAfter);
        EXPECT_EQ(UserVO::getGold(), c.coinsAfter);
        EXPECT_EQ(view->getBallState(), 0) << "no bubble for the dead";
        EXPECT_EQ(view->getPanel()->isVisible(), c.panel);
    }
}

TEST_F(H4MainLoopTest, RestartFromThePauseScreenLeavesNoActorInPlay) {
    start();
    step(1, kDt);
    // One number from each band that brings an actor: ball, bird, squirrel, archer and cot.
    for (int r : {1, 26, 51, 76, 91}) {
        view->callEmnemy(r);
    }
    // These pointers are read after the restart has emptied the view's lists, so the nodes must
    // still exist then.
    std::vector<engine::Node*> old;
    for (const auto& bird : view->getBirds()) {
        old.push_back(bird);
    }
    for (const auto& archer : view->getArchers()) {
        old.push_back(archer);
    }
    step(1, kDt);
    press(view->getPauseBtn());
    ASSERT_FALSE(view->getIsRunning());
    // Paused actors stand still.
    const float birdX = view->getBirds().front()->getPositionX();
    const float arrowX = view->getArchers().front()->getArrow()->getPositionX();
    step(30, kDt);
    EXPECT_FLOAT_EQ(view->getBirds().front()->getPositionX(), birdX);
    EXPECT_FLOAT_EQ(view->getArchers().front()->getArrow()->getPositionX(), arrowX);

    press(buttonWithText("RESTART"));
    EXPECT_EQ(actorsInPlay(), 0u);
    for (engine::Node* node : old) {
        EXPECT_EQ(node->getParent(), nullptr);
    }
    step(1, kDt);
    EXPECT_EQ(findLabel("PAUSE"), nullptr);
    EXPECT_TRUE(view->getIsRunning());
    EXPECT_EQ(view->getCharState(), View::kOnLeftWall);
    EXPECT_EQ(view->getBallCount(), 1);
    EXPECT_TRUE(findAll<H4_Bird>().empty());
    EXPECT_TRUE(findAll<H4_Squirrel>().empty());
    EXPECT_TRUE(findAll<H4_Emnemy>().empty());
    // Only the new figure and the ground picture are left in the world.
    EXPECT_EQ(view->getWorld()->getChildrenCount(), 2u);
}

TEST_F(H4MainLoopTest, BirdsPatrolBetweenTheLanesAlsoWhenTakenFromThePool) {
    start();
    step(1, kDt);
    const float leftLane = view->getWallWidth() + 50.0f;
    const float rightLane = width() - view->getWallWidth() - 50.0f;
    // The restart at the end of a round gives the birds back, so the second round covers birds
    // that have flown before. A patrol left over from the first would put them off the middle.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            view->callEmnemy(26);
        }
        std::vector<float> starts;
        for (const auto& bird : view->getBirds()) {
            starts.push_back(bird->getPositionX());
        }
        // Halfway, birds from both lanes share the same x, so it does not matter which lane was
        // drawn. The figure climbs about 380 points in the round's 76 frames, less than the 400
        // that bring another wave.
        step(75, kDt); // 1.25 s: halfway across
        for (size_t i = 0; i < starts.size(); ++i) {
            H4_Bird* bird = view->getBirds()[i];
            EXPECT_NEAR(bird->getPositionX(), (leftLane + rightLane) / 2, 0.01f);
            // Mirrored while it flies right.
            EXPECT_FLOAT_EQ(bird->getScaleX(), starts[i] == leftLane ? -1.0f : 1.0f);
        }
        press(view->getPauseBtn());
        press(buttonWithText("RESTART"));
        step(1, kDt);
    }
}

TEST_F(H4MainLoopTest, ThingsWellBelowTheFigureLeavePlayTogetherInOneFrame) {
    start();
    step(1, kDt);
    for (int i = 0; i < 3; ++i) {
        view->callEmnemy(91);
        view->callEmnemy(1);
    }
    // The figure rides 200 points above the bottom of the screen, so this is 400 points below the
    // edge.
    const float below = figure()->getPositionY() - 600.0f;
    std::vector<engine::Node*> sunk;
    // Two neighbours in each list leave in the same frame, so the removal must not skip the entry
    // after the one it takes out.
    for (size_t i = 0; i < 2; ++i) {
        view->getCots()[i]->setPositionY(below);
        view->getBalls()[i]->setPositionY(below);
        sunk.push_back(view->getCots()[i]);
        sunk.push_back(view->getBalls()[i]);
    }
    engine::Node* kept = view->getCots()[2];
    step(1, kDt);
    ASSERT_EQ(view->getCots().size(), 1u);
    EXPECT_EQ(view->getCots().front(), kept);
    EXPECT_EQ(view->getBalls().size(), 1u);
    for (engine::Node* node : sunk) {
        EXPECT_EQ(node->getParent(), nullptr);
    }
}

TEST_F(H4MainLoopTest, ScoreIsTheDistanceOverTenPlusTheWholeSeconds) {
    start();
    H4TestAccess::setDistance(view, 987.6f);
    H4TestAccess::setPlayTime(view, 12.9f);
    // Called directly, so no frame adds to the values just set. 987.6 / 10 gives 98 and 12.9 s
    // gives 12, together 110. Adding before rounding down would give 98.76 + 12.9 = 111.66, so
    // 111.
    view->updateTime();
    EXPECT_EQ(view->getScore(), 110);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 110");
}

TEST_F(H4MainLoopTest, WallsRecycleTheLowestSegmentOnTop) {
    start();
    const auto& left = view->getLeftWalls();
    const float segment = left[0]->getContentSize().height;
    ASSERT_GT(segment, 0.0f);
    float top = left[12]->getPositionY();
    // Climb well past one screen: every segment that leaves the bottom reappears on top.
    for (int i = 0; i < 360 && view->getCharState() != View::kDead; ++i) {
        // With a ball put in hand the button starts a bubble instead of buying a ball. The bubble
        // protects the figure and lifts its speed to about 1300, so 360 frames climb several
        // thousand points.
        H4TestAccess::setBallCount(view, 1);
        if (view->getBallState() != View::kInBubble) {
            press(view->getBallBtn());
        }
        step(1, kDt);
    }
    // Recycling breaks the link between index and height, so the lowest and highest segments have
    // to be searched for.
    float lowest = left[0]->getPositionY();
    float highest = lowest;
    for (size_t i = 0; i < left.size(); ++i) {
        lowest = std::min(lowest, left[i]->getPositionY());
        highest = std::max(highest, left[i]->getPositionY());
        EXPECT_FLOAT_EQ(view->getRightWalls()[i]->getPositionY(), left[i]->getPositionY());
    }
    EXPECT_GE(lowest, -2 * segment);
    // A column of 13 segments without gaps puts the highest position 12 segment heights above the
    // lowest.
    EXPECT_NEAR(highest - lowest, 12 * segment, 0.01f);
    EXPECT_NE(left[12]->getPositionY(), top);
}

} // namespace
