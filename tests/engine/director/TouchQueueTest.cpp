// The Director's touch queue: bounded however many touches come, coalescing moves, dropping what
// comes while the frames are stopped, and safe to fill from other threads while frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using Phase = EventDispatcher::Phase;

namespace {

// One touch as the observer got it, copied so that a test can check order, finger and place after
// the frame has run.
struct Heard {
    Phase phase;
    int id;
    Vec2 point;
};

// Watches the queue from two sides: the observer writes each touch to heard in order, and the
// listener counts how touches end for a game. A test queues touches, calls step() to run a frame,
// then reads both.
class TouchQueueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director()->getEventDispatcher()->setTouchObserver([this](Phase phase, int id, const Vec2& point) {
            heard.push_back({phase, id, point});
        });
        // A listener that claims every touch, as a game's does, and hears how each one ends.
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++began;
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) {
            ++ended;
        };
        listener->onTouchCancelled = [this](Touch*, Event*) {
            ++cancelled;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Static, so the thread lambdas below can call it without capturing the fixture.
    static Director* director() { return Director::getInstance(); }

    std::vector<Heard> heard;
    EventListenerTouchOneByOne* listener = nullptr;
    // The three counts run over a whole test, while heard is cleared between frames by the tests
    // that look at one frame at a time.
    int began = 0;
    int ended = 0;
    int cancelled = 0;
};

// Of more than 20000 touches five are heard: two presses, one move for each finger and the end of
// finger 1.
TEST_F(TouchQueueTest, MovesOfOneFingerWaitingForAFrameBecomeItsLastMove) {
    director()->queueTouch(TouchPhase::Began, 1, {10, 10});
    director()->queueTouch(TouchPhase::Began, 2, {500, 500});
    for (int i = 0; i < 10000; ++i) {
        director()->queueTouch(TouchPhase::Moved, 1, {10.0f + static_cast<float>(i % 100), 20});
        director()->queueTouch(TouchPhase::Moved, 2, {500, 500.0f + static_cast<float>(i % 100)});
    }
    director()->queueTouch(TouchPhase::Ended, 1, {99, 20});
    director()->queueTouch(TouchPhase::Moved, 2, {600, 600});
    step();
    // An assert, since the lines below index up to heard[4].
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[2].phase, Phase::Moved);
    EXPECT_EQ(heard[2].id, 1);
    // The loop's last i is 9999, and 9999 % 100 is 99, so x is 10 + 99 = 109.
    EXPECT_EQ(heard[2].point, Vec2(109, 20)) << "the last move of finger 1 before its end";
    EXPECT_EQ(heard[3].phase, Phase::Moved);
    EXPECT_EQ(heard[3].id, 2);
    // The late move replaces the point of the one already waiting and keeps its place, so it is
    // heard before finger 1's end.
    EXPECT_EQ(heard[3].point, Vec2(600, 600)) << "a move after another finger's end still joins its own";
    EXPECT_EQ(heard[4].phase, Phase::Ended);
    EXPECT_FALSE(logContains("touches dropped")) << "coalescing is not dropping";
}

TEST_F(TouchQueueTest, AFloodIsCutAtTheCapWithOneLineAndAFingerThatIsDownStillComesUp) {
    director()->queueTouch(TouchPhase::Began, 7, {100, 100});
    director()->queueTouch(TouchPhase::Began, 8, {100, 100});
    step();
    heard.clear();
    // Two frames of a flood of taps by new fingers, each followed by one of the fingers that are
    // down lifting.
    for (int finger = 7; finger <= 8; ++finger) {
        for (int i = 0; i < 100000; ++i) {
            director()->queueTouch(TouchPhase::Began, 100 + i, {300, 300});
            director()->queueTouch(TouchPhase::Ended, 100 + i, {300, 300});
        }
        director()->queueTouch(TouchPhase::Ended, finger, {100, 100});
        step();
        // The second term leaves room for the ends of fingers that are down, which are kept even
        // when the queue is full.
        EXPECT_LE(heard.size(), Director::kMaxQueuedTouches + Director::kMaxFingersDown);
        EXPECT_EQ(heard.back().phase, Phase::Ended);
        EXPECT_EQ(heard.back().id, finger) << "the end of a finger that is down is kept";
        heard.clear();
    }
    // A tap is two touches, so a full queue holds half of kMaxQueuedTouches in taps; two such
    // frames make kMaxQueuedTouches ends, plus those of fingers 7 and 8.
    EXPECT_EQ(ended, 2 + static_cast<int>(Director::kMaxQueuedTouches))
        << "both fingers and a frame of taps each";
    int lines = 0;
    for (const std::string& line : logLines()) {
        lines += line.find("input-9620: ") != std::string::npos &&
                 line.find("touches dropped") != std::string::npos;
    }
    EXPECT_EQ(lines, 1) << "one line for a flood over two frames in a row";
    step();
    EXPECT_TRUE(heard.empty()) << "nothing of the flood is left for later frames";
}

TEST_F(TouchQueueTest, TouchesWhileStoppedNeverActAndAFingerDownBeforeIsCancelled) {
    director()->queueTouch(TouchPhase::Began, 1, {100, 100});
    director()->queueTouch(TouchPhase::Began, 2, {200, 200});
    step();
    director()->queueTouch(TouchPhase::Ended, 2, {200, 200}); // queued, then the app leaves the screen
    director()->stopAnimation();
    // Even turns press and odd ones lift, which makes 500000 whole taps of finger 3.
    for (int i = 0; i < 1000000; ++i) {
        director()->queueTouch(i % 2 == 0 ? TouchPhase::Began : TouchPhase::Ended, 3, {300, 300});
    }
    director()->queueTouch(TouchPhase::Ended, 1, {100, 100});
    step(5);
    director()->startAnimation();
    // Cleared after the start, so the check covers just the three frames that follow; ended and
    // cancelled still count from the first press.
    heard.clear();
    step(3);
    EXPECT_TRUE(heard.empty()) << "a touch of the pause reached the game";
    EXPECT_EQ(ended, 0) << "nothing pressed before or during the stop was released as a press";
    EXPECT_EQ(cancelled, 2) << "both fingers that were down end cancelled";
    director()->queueTouch(TouchPhase::Began, 4, {400, 400});
    director()->queueTouch(TouchPhase::Ended, 4, {400, 400});
    step();
    EXPECT_EQ(ended, 1) << "touches after the start act again";
}

TEST_F(TouchQueueTest, OtherThreadsQueueWhileFramesRun) {
    constexpr int kThreads = 2;
    constexpr int kTapsPerThread = 20000;
    // Threads still queueing. Each lowers it as its last act, and the frame loop runs until it
    // reaches 0.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t, &running] {
            for (int i = 0; i < kTapsPerThread; ++i) {
                const int id = 10 + t;
                director()->queueTouch(TouchPhase::Began, id, {100, 100});
                director()->queueTouch(TouchPhase::Moved, id, {static_cast<float>(i % 700), 100});
                director()->queueTouch(TouchPhase::Ended, id, {100, 100});
            }
            running.fetch_sub(1);
        });
    }
    size_t mostInAFrame = 0;
    int frames = 0;
    while (running.load() > 0) {
        // heard has no lock: this relies on the observer being called from step() on this thread,
        // not from queueTouch() on the others.
        heard.clear();
        step();
        ++frames;
        mostInAFrame = std::max(mostInAFrame, heard.size());
        // Each finger's touches come in the order its thread queued them.
        std::vector<Phase> last(kThreads, Phase::Ended);
        for (const Heard& touch : heard) {
            Phase& previous = last[static_cast<size_t>(touch.id - 10)];
            if (touch.phase == Phase::Began) {
                EXPECT_NE(previous, Phase::Began) << "a second press without a release";
            }
            previous = touch.phase;
        }
    }
    // The threads hold a reference to running, so they must be joined before the test returns. The
    // loop above uses EXPECT, which does not return early and skip this.
    for (std::thread& host : hosts) {
        host.join();
    }
    // Takes what was queued after the loop's last frame, so the counts below cover the whole run.
    step();
    EXPECT_LE(mostInAFrame, 2 * Director::kMaxQueuedTouches + Director::kMaxFingersDown);
    EXPECT_GT(frames, 0);
    EXPECT_GT(began, 0);
    // A press ends, or is cancelled by the same finger's next press; at most each finger's last
    // one is still down (its end may have been dropped in a flood).
    EXPECT_GE(began - ended - cancelled, 0);
    EXPECT_LE(began - ended - cancelled, kThreads);
}

} // namespace
