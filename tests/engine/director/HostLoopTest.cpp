#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director/FixedStepPacer.h"
#include "engine/director/HostLoop.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/RenderTarget.h"
#include "engine/runtime/TextureCache.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60;

/// Steps a fake clock of display frames of `period` seconds for `seconds`; the steps run in all.
int stepsOver(FixedStepPacer& pacer, double period, double seconds) {
    int steps = 0;
    for (double now = 0; now < seconds - period / 2; now += period) {
        steps += pacer.advance(period);
    }
    return steps;
}

TEST(FixedStepPacerTest, GameTimeFollowsTheClockAtAnyDisplayRate) {
    struct Case {
        const char* display;
        double period; // seconds
        int most;      // steps one display frame may take
    };
    const Case cases[] = {
        {"144 Hz", 1.0 / 144, 1}, {"60 Hz", 1.0 / 60, 1}, {"50 Hz", 1.0 / 50, 2},
        {"30 Hz", 1.0 / 30, 3},   {"12 Hz", 1.0 / 12, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FixedStepPacer pacer(kStep);
        int steps = 0;
        int most = 0;
        for (int frame = 0; frame * c.period < 10.0 - c.period / 2; ++frame) {
            const int now = pacer.advance(c.period);
            steps += now;
            most = std::max(most, now);
        }
        // Ten seconds of the clock are ten seconds of game time, give or take the step in the account.
        EXPECT_NEAR(steps, 600, 1);
        EXPECT_LE(most, c.most);
    }
}

TEST(FixedStepPacerTest, ADisplayAtTheStepsRateRunsOneStepAFrameHoweverItsFramesJitter) {
    struct Case {
        const char* display;
        double period; // seconds, the display's frame
        double jitter; // seconds, every other frame late by this much and the next early by it
        int stepsPerFrame;
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 0.0004, 1},
        {"59.94 Hz", 1.0 / 59.94, 0.0004, 1},
        {"30 Hz", 1.0 / 30, 0.0004, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FixedStepPacer pacer(kStep);
        pacer.advance(kStep * 0.999); // an account just short of a step: the most a jitter could tip
        for (int frame = 0; frame < 600; ++frame) {
            const double late = frame % 2 == 0 ? c.jitter : -c.jitter;
            ASSERT_EQ(pacer.advance(c.period + late), c.stepsPerFrame) << "frame " << frame;
        }
    }
    // Beyond the snap a display off the step's rate is paced by the clock again.
    FixedStepPacer pacer(kStep);
    EXPECT_NEAR(stepsOver(pacer, 1.0 / 50, 10.0), 600, 1);
}

TEST(FixedStepPacerTest, AHitchAboveTheCapIsOneStepAndNeverSpirals) {
    FixedStepPacer pacer(kStep);
    EXPECT_EQ(pacer.advance(0.5), 1) << "half a second away counts as one step";
    EXPECT_EQ(pacer.advance(3.0), 1);
    // Just under the cap the time is caught up, and nothing of the hitch is left for later.
    EXPECT_EQ(pacer.advance(0.099), 5);
    EXPECT_EQ(stepsOver(pacer, 1.0 / 60, 1.0), 60);
    // A machine whose turns always take too long runs a step a turn, not more and more.
    for (int turn = 0; turn < 20; ++turn) {
        EXPECT_EQ(pacer.advance(0.2), 1) << turn;
    }
}

TEST(FixedStepPacerTest, TimeGoingBackOrStandingStillRunsNothing) {
    FixedStepPacer pacer(kStep);
    EXPECT_EQ(pacer.advance(0.0), 0);
    EXPECT_EQ(pacer.advance(-1.0), 0);
    EXPECT_EQ(pacer.advance(kStep / 2), 0);
    EXPECT_NEAR(pacer.untilNextStep(), kStep / 2, 1e-9);
    EXPECT_EQ(pacer.advance(kStep / 2), 1);
}

/// A target that writes down what it was asked.
class RecordingTarget : public RenderTarget {
public:
    void beginFrame(const Viewport& frame) override {
        calls.push_back("begin");
        seen = frame;
    }
    void draw(const DrawList& list) override {
        calls.push_back("draw");
        drawn = &list;
    }
    void present() override { calls.push_back("present"); }
    int getMaxImageSide() const override { return 64; }

    std::vector<std::string> calls;
    Viewport seen;
    const DrawList* drawn = nullptr;
};

class HostLoopTest : public EngineFixture {};

TEST_F(HostLoopTest, ATurnTakesTheInputThenEachStepsInputBotAndFrameThenDraws) {
    Director* director = Director::getInstance();
    HostLoop hostLoop(*director);
    std::vector<std::string> order;
    scene()->schedule([&order](float dt) { order.push_back("frame " + std::to_string(dt)); }, "frame");
    hostLoop.setInput([&order] { order.push_back("input"); });
    hostLoop.setStepInput([&order] { order.push_back("step input"); });
    hostLoop.setBot([&order, &hostLoop](float dt) {
        order.push_back("bot " + std::to_string(dt) + (hostLoop.isStepping() ? " in the frame" : ""));
    });
    hostLoop.setAfterStep(
        [&order, &hostLoop] { order.push_back(hostLoop.isStepping() ? "after, stepping" : "after"); });
    RecordingTarget target;
    hostLoop.setTarget(&target);
    setScreenSize(1080, 1920);

    hostLoop.runTurn(2, 0.05f);
    const std::string half = std::to_string(0.05f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "step input", "bot " + half, "frame " + half, "after",
                                               "step input", "bot " + half, "frame " + half, "after"}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"begin", "draw", "present"}));
    EXPECT_EQ(target.seen.target, Size(1080, 1920)) << "the target is handed the frame";
    EXPECT_FLOAT_EQ(target.seen.scale, 1.5f);
    EXPECT_EQ(target.drawn, &director->getDrawList());
    EXPECT_EQ(hostLoop.getStepsRun(), 2);

    order.clear();
    target.calls.clear();
    hostLoop.runTurn(0, kStep);
    EXPECT_EQ(order, (std::vector<std::string>{"input"})) << "no step: the last frame is drawn again";
    EXPECT_EQ(target.calls, (std::vector<std::string>{"begin", "draw", "present"}));
}

TEST_F(HostLoopTest, TheBotPlaysOnlyWhileTheDirectorAnimatesAndStepsStopWhenTheRunSays) {
    Director* director = Director::getInstance();
    HostLoop hostLoop(*director);
    int botTurns = 0;
    int allowed = 3;
    hostLoop.setBot([&botTurns](float) { ++botTurns; });
    hostLoop.setCanStep([&allowed, &hostLoop] { return hostLoop.getStepsRun() < allowed; });
    hostLoop.runTurn(5, kStep);
    EXPECT_EQ(hostLoop.getStepsRun(), 3);
    EXPECT_EQ(botTurns, 3);
    EXPECT_EQ(director->getTotalFrames(), 3u);

    allowed = 10;
    director->stopAnimation();
    hostLoop.runFrame(kStep);
    EXPECT_EQ(botTurns, 3) << "a stopped engine is not played";
    director->startAnimation();
    hostLoop.runFrame(kStep);
    EXPECT_EQ(botTurns, 4);
}

TEST_F(HostLoopTest, ATargetLimitsTheImagesTheCacheTakesAndNoTargetDrawsNothing) {
    HostLoop hostLoop(*Director::getInstance());
    hostLoop.runFrame(kStep); // nothing to draw on: a headless run
    RecordingTarget target;
    hostLoop.setTarget(&target);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    EXPECT_EQ(cache->getMaxImageSide(), 64) << "images the target's renderer cannot hold are refused";
    hostLoop.setTarget(nullptr);
    hostLoop.runFrame(kStep);
    EXPECT_TRUE(target.calls.empty());
    cache->setRendererMaxSide(0);
}

} // namespace
