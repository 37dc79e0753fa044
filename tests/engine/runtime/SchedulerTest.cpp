/*
 * Checks when scheduled callbacks run, by stepping the engine frame by frame and counting or
 * recording the calls. Nodes are added to the fixture's running scene, callbacks are scheduled on
 * them under a string key, and step() advances one frame or a given number of them. The intervals
 * are written as fractions of 60 because a plain step lasts a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class SchedulerTest : public EngineFixture {
protected:
    // The scene holds the node, so the returned pointer lasts until the node is removed from it.
    Node* node() {
        Node* n = Node::create();
        scene()->addChild(n);
        return n;
    }
};

TEST_F(SchedulerTest, PerFrameCallbacksRunInScheduleOrderBeforeIntervalTimers) {
    std::vector<std::string> order;
    Node* a = node();
    Node* b = node();
    // The timer is scheduled first but has to run last. Node b also comes before a, though added
    // to the scene after it: the order of scheduling counts.
    b->schedule([&order](float) { order.push_back("b.timer"); }, 0, kRepeatForever, 0, "timer");
    b->schedule([&order](float) { order.push_back("b.frame"); }, "frame");
    a->schedule([&order](float) { order.push_back("a.frame"); }, "frame");
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"b.frame", "a.frame", "b.timer"}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelayCountRuns) {
    // repeat counts the runs after the first, so 2 gives three. A delay takes the place of the
    // first interval: delay 5 and interval 3 fire in frames 5 and 8.
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> expectedFrames; // frames (from 1) in which the timer fires, over 12 frames
    } cases[] = {
        {"every 4 frames", 4.0f / 60, kRepeatForever, 0, {4, 8, 12}},
        {"two extra runs", 2.0f / 60, 2, 0, {2, 4, 6}},
        {"delay then interval", 3.0f / 60, 1, 5.0f / 60, {5, 8}},
        {"once after delay", 0, 0, 10.0f / 60, {10}},
        {"once at once", 0, 0, 0, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> fired;
        int frame = 0;
        Node* n = node();
        n->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        for (frame = 1; frame <= 12; ++frame) {
            step();
        }
        EXPECT_EQ(fired, c.expectedFrames) << c.name;
        // Ends the timer before fired and frame, which its callback refers to, go out of scope.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, SchedulingAKeyTwiceReplacesTheTimingAndNeverDoubles) {
    Node* n = node();
    int runs = 0;
    n->schedule([&runs](float) { ++runs; }, "k");
    n->schedule([&runs](float) { ++runs; }, "k");
    step();
    EXPECT_EQ(runs, 1);
    n->schedule([&runs](float) { ++runs; }, 1.0f, kRepeatForever, 0, "k");
    // Had the per-frame entry survived, these 59 frames would have added 59 runs. The sixtieth
    // completes the second.
    step(59);
    EXPECT_EQ(runs, 1);
    step();
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfRemoveItsNodeOrScheduleMore) {
    Node* n = node();
    int selfRuns = 0;
    int addedRuns = 0;
    n->schedule(
        [&, n](float) {
            ++selfRuns;
            // The callback goes on using its captured n after unscheduling itself, so the running
            // function has to outlive its entry.
            n->unschedule("self");
            n->schedule([&addedRuns](float) { ++addedRuns; }, "added");
        },
        "self");
    step();
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(addedRuns, 0) << "added during the walk: runs from the next frame";
    step(2);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(addedRuns, 2);

    Node* doomed = node();
    Node* later = node();
    int laterRuns = 0;
    doomed->schedule([doomed](float) { doomed->removeFromParent(); }, "die");
    later->schedule([&laterRuns](float) { ++laterRuns; }, "live");
    step();
    EXPECT_EQ(laterRuns, 1);
    // n and later remain; doomed is gone, and its removal did not cost later its turn.
    EXPECT_EQ(scene()->getChildrenCount(), 2u);
}

TEST_F(SchedulerTest, PauseAndResumeFreezeTheNodesTimers) {
    Node* n = node();
    int runs = 0;
    n->schedule([&runs](float) { ++runs; }, 2.0f / 60, kRepeatForever, 0, "t");
    step(1);
    n->pause();
    step(10);
    EXPECT_EQ(runs, 0);
    n->resume();
    // One frame before the pause and one after it make up the interval of two. Had the pause reset
    // the timer, it would not fire yet.
    step(1);
    EXPECT_EQ(runs, 1) << "resumes where it was";
    EXPECT_TRUE(n->isScheduled("t"));
    n->unscheduleAllCallbacks();
    EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(SchedulerTest, ScheduleUpdateCallsTheVirtualUpdate) {
    struct Counter : Node {
        int updates = 0;
        float lastDt = 0;
        void update(float dt) override {
            ++updates;
            lastDt = dt;
        }
    };
    // Node::create() would make a plain Node, so its steps are done by hand here. The scene's
    // reference then keeps the object alive.
    auto* counter = new Counter();
    counter->init();
    counter->autorelease();
    scene()->addChild(counter);
    counter->scheduleUpdate();
    step(3, 0.02f);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_FLOAT_EQ(counter->lastDt, 0.02f);
    counter->unscheduleUpdate();
    step();
    EXPECT_EQ(counter->updates, 3);
}
