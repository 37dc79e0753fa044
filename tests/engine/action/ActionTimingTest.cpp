/*
 * Pins down in which frame an action starts and ends and where the unused part of a frame goes.
 * Each test starts actions, steps a known number of frames and mostly compares positions with
 * exact equality, so rounding drift fails too. Time left when one step ends passes to the next
 * step or round within the same frame, and instant actions use none of it. Repeats whose rounds
 * take no time are the exception: they do one round per update, which keeps a frame from looping
 * without end.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "tests/engine/action/ActionTestFixture.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::Repeat;
using engine::RepeatForever;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

class ActionTimingTest : public ActionTest {};

TEST_F(ActionTimingTest, RunActionDoesNothingUntilTheNextUpdate) {
    engine::Node* node = addNode({10, 20});
    int calls = 0;
    node->runAction(Sequence::create(CallFunc::create([&calls] { ++calls; }), MoveBy::create(0.25f, {8, 0})));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));

    // The callback and the first quarter of the move share this frame: 8 * 0.0625 / 0.25 = 2, so x
    // goes from 10 to 12.
    frames(1);
    EXPECT_EQ(calls, 1);
    // The instant left the whole frame to the move behind it.
    EXPECT_EQ(node->getPosition(), Vec2(12, 20));
}

TEST_F(ActionTimingTest, MoveByLandsExactlyOnItsEndWhateverTheFrameLength) {
    struct Case {
        float duration;
        float dt;
        int frames;
    };
    // Frame lengths that do not divide the duration, and sums of thirds that round in float.
    const Case cases[] = {
        {0.2f, 1.0f / 60, 13}, {0.25f, 0.03f, 9}, {0.5f, 0.09375f, 6}, {1.0f / 3, 1.0f / 30, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        engine::Node* node = addNode({0.3f, 7});
        node->runAction(MoveBy::create(c.duration, {5, -2}));
        // The frames add up to more than the duration, for example 9 * 0.03 = 0.27 s for a move of
        // 0.25 s, so the last step has to stop at the end instead of overshooting.
        frames(c.frames, c.dt);
        // Exact comparison on purpose: adding up small per-frame offsets from 0.3 could end a
        // rounding error away from this sum.
        EXPECT_EQ(node->getPosition(), Vec2(0.3f + 5, 7 - 2));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTimingTest, ActionEndsOnTheFrameItsFrameTimesAddUpToItsDuration) {
    constexpr float kSixtieth = 1.0f / 60; // seconds; sixty of them sum to a little under 1 in float
    struct Case {
        float duration;
        int frames;
    };
    // Each frame count is the duration times 60. If the end check compared the float sum strictly,
    // the 1 s case would need a 61st frame.
    const Case cases[] = {{1.0f, 60}, {1.5f, 90}, {2.0f, 120}, {3.0f, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        engine::Node* mover = addNode();
        engine::Node* waiter = addNode();
        int fired = 0;
        mover->runAction(MoveBy::create(c.duration, {30, 0}));
        // The waiter checks the same moment through a sequence: the callback must fire in the very
        // frame in which the delay ends.
        waiter->runAction(
            Sequence::create(DelayTime::create(c.duration), CallFunc::create([&fired] { ++fired; })));
        // One frame short of the duration, where neither action may have ended; the single frame
        // after it must end both.
        frames(c.frames - 1, kSixtieth);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(fired, 0);
        frames(1, kSixtieth);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(mover->getPosition(), Vec2(30, 0));
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ActionTimingTest, SequenceHandsTheRestOfAFrameToTheNextStep) {
    engine::Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.125f, {16, 0}), MoveBy::create(0.25f, {0, 16})));

    frames(3); // 0.1875 s: the first move done after 0.125, the second 0.0625 s in
    // The second move is a quarter through: 16 * 0.0625 / 0.25 = 4.
    EXPECT_EQ(node->getPosition(), Vec2(16, 4));
    // Six frames are 0.375 s, exactly 0.125 + 0.25, so no extra frame is lost at the handover.
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(16, 16));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatCarriesLeftoverTimeIntoTheNextRound) {
    engine::Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.125f, {8, 0}), 3));

    // A round lasts two frames and covers 8, so x grows by 4 per frame with no pause between
    // rounds. Round three ends on the sixth frame at 24, and the seventh shows that nothing moves
    // further.
    const float expected[] = {4, 8, 12, 16, 20, 24, 24};
    for (float x : expected) {
        frames(1);
        EXPECT_EQ(node->getPositionX(), x);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatCarriesSeveralRoundsIntoOneLongFrame) {
    engine::Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.03125f, {1, 0}), 5));
    frames(1, 0.09375f); // three rounds in one frame
    EXPECT_EQ(node->getPositionX(), 3);
    // Only two of the five rounds are left although this frame has time for three; the spare time
    // must not start a sixth.
    frames(1, 0.09375f);
    EXPECT_EQ(node->getPositionX(), 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverOfASequenceShakesWithoutDrift) {
    engine::Node* node = addNode({100, 50});
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.125f, {5, 0}), MoveBy::create(0.125f, {-5, 0}))));

    // 5 units over two frames is 2.5 per frame, out to 105 and back to 100.
    const float expected[] = {102.5f, 105, 102.5f, 100};
    for (int round = 0; round < 50; ++round) {
        for (float x : expected) {
            frames(1);
            // Stops at the first wrong frame, since an error that carries over would otherwise be
            // reported for up to 200 frames.
            ASSERT_EQ(node->getPosition(), Vec2(x, 50)) << "round " << round;
        }
    }
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestActionAndPassesOnWhatIsLeft) {
    engine::Node* node = addNode();
    std::vector<std::string> events;
    // The spawn's longer branch is the inner sequence of 0.125 s. The short move ends after one
    // frame, but the outer sequence must wait for the longer branch before it moves up.
    node->runAction(
        Sequence::create(Spawn::create(MoveBy::create(0.0625f, {8, 0}),
                                       Sequence::create(DelayTime::create(0.125f),
                                                        CallFunc::create([&] { events.push_back("late"); }))),
                         MoveBy::create(0.125f, {0, 8})));

    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(8, 0));
    EXPECT_TRUE(events.empty());
    frames(1, 0.09375f); // the delay needs 0.0625 s of it; the last move gets the other 0.03125 s
    EXPECT_EQ(events, std::vector<std::string>{"late"});
    // The last move got 0.03125 s of its 0.125 s: 8 / 4 = 2.
    EXPECT_EQ(node->getPosition(), Vec2(8, 2));
}

TEST_F(ActionTimingTest, CallbacksOfOneSequenceFireInOrderWithinOneFrame) {
    engine::Node* node = addNode();
    std::vector<int> order;
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < 5; ++i) {
        // i is captured by value because the callbacks run after the loop has ended.
        steps.push_back(CallFunc::create([&order, i] { order.push_back(i); }));
    }
    // A delay of zero between two callbacks must not push the later one into the next frame.
    steps.push_back(DelayTime::create(0.0f));
    steps.push_back(CallFunc::create([&order] { order.push_back(5); }));
    node->runAction(Sequence::create(steps));

    frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Further frames show that no callback fires a second time.
    frames(3);
    EXPECT_EQ(order.size(), 6u);
}

TEST_F(ActionTimingTest, RepeatsOfZeroDurationCompleteOneRoundPerUpdate) {
    struct Case {
        const char* name;
        // Takes the counter by reference, so the callback inside the returned action counts
        // straight into the loop's own variable.
        std::function<engine::Action*(int& calls)> make;
        int roundsAfterFiveFrames;
    };
    const Case cases[] = {
        {"forever call",
         [](int& calls) {
             return RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; })));
         },
         5},
        {"forever empty delay",
         [](int& calls) {
             return RepeatForever::create(
                 Sequence::create(DelayTime::create(0.0f), CallFunc::create([&calls] { ++calls; })));
         },
         5},
        {"three calls", [](int& calls) { return Repeat::create(CallFunc::create([&calls] { ++calls; }), 3); },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        engine::Node* node = addNode();
        node->runAction(c.make(calls));
        frames(1);
        EXPECT_EQ(calls, 1);
        frames(4);
        EXPECT_EQ(calls, c.roundsAfterFiveFrames);
        // The endless cases still refer to this round's calls, so the node has to leave before
        // that variable goes out of scope.
        node->removeFromParent();
    }
}

TEST_F(ActionTimingTest, EmptyRepeatForeverDoesNotHangAFrame) {
    engine::Node* node = addNode();
    // Neither action ever uses up frame time, so a loop that repeats until the frame is spent
    // would never return. Passing means frames(3) comes back at all.
    node->runAction(RepeatForever::create(DelayTime::create(0.0f)));
    node->runAction(RepeatForever::create(Sequence::create(std::vector<engine::FiniteTimeAction*>{})));
    frames(3);
    // Both are still listed, because repeating forever does not finish even when there is nothing
    // to do.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(ActionTimingTest, ZeroRoundRepeatFinishesAtOnce) {
    engine::Node* node = addNode();
    int calls = 0;
    // With zero rounds the inner move must not take a single step, and the repeat must cost no
    // time, so the callback fires in the first frame and x stays 0.
    node->runAction(Sequence::create(Repeat::create(MoveBy::create(1.0f, {5, 0}), 0),
                                     CallFunc::create([&calls] { ++calls; })));
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 0);
}

} // namespace
