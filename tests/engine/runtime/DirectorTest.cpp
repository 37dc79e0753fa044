/*
 * Checks how Director turns screen sizes into design sizes, limits frame times, orders the work of
 * a frame, changes scenes and resets itself. The tests set up nodes, listeners or tasks on the
 * fixture's scene, advance time with step() and look at what was recorded. Director is a shared
 * instance, so settings such as the animation interval or the screen size last beyond the call
 * that makes them. Scene changes asked for inside a frame show up a frame later, which is why some
 * tests step twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/backend/headless/HeadlessClock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class DirectorTest : public EngineFixture {};

TEST_F(DirectorTest, FixedHeightPolicyGivesTheVisibleWidth) {
    // The height is fixed at 1280, so the scale is the frame height / 1280 and the width follows
    // from it. For 1080x2340 that is 2340 / 1280 = 1.828125 and 1080 / 1.828125 = 590.77, expected
    // as 591; for 768x1024 it is 0.8 and 768 / 0.8 = 960.
    struct Case {
        float frameWidth, frameHeight, visibleWidth, scale;
    } cases[] = {
        {720, 1280, 720, 1.0f},       {1080, 1920, 720, 1.5f}, {1440, 2560, 720, 2.0f},
        {1080, 2340, 591, 1.828125f}, {768, 1024, 960, 0.8f},  {1281, 1280, 1281, 1.0f},
    };
    for (const Case& c : cases) {
        setScreenSize(c.frameWidth, c.frameHeight);
        Director* director = Director::getInstance();
        EXPECT_EQ(director->getVisibleSize(), Size(c.visibleWidth, 1280))
            << c.frameWidth << "x" << c.frameHeight;
        EXPECT_EQ(director->getWinSize(), director->getVisibleSize());
        EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
        EXPECT_FLOAT_EQ(director->getFrameScale(), c.scale);
    }
    setScreenSize(1080, 1920);
    // At 1080x1920 the scale is 1.5, so x becomes 540 / 1.5 = 360. Frame y counts down from the
    // top and design y up from the bottom, so 0 turns into 1280.
    Vec2 design = Director::getInstance()->convertFrameToDesign({540, 0});
    EXPECT_FLOAT_EQ(design.x, 360);
    EXPECT_FLOAT_EQ(design.y, 1280);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(720, 1280));
}

TEST_F(DirectorTest, LongFramesCountAsOneIntervalAndOrdinaryFramesAreNot) {
    std::vector<float> seen;
    scene()->schedule([&seen](float dt) { seen.push_back(dt); }, "dt");
    // Frames of 0.05 and 0.1 pass unchanged, while 10 s counts as one interval of 1/60 and a
    // negative time as 0. Once the interval is 1/30, a frame of 0.5 counts as that. Frames with no
    // time still tick the schedule and the frame counter.
    step(1, 0.05f);
    step(1, 0.1f);
    step(1, 10.0f);
    step(1, 0.0f);
    step(1, -1.0f);
    Director::getInstance()->setAnimationInterval(1.0f / 30);
    step(1, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.05f, 0.1f, 1.0f / 60, 0.0f, 0.0f, 1.0f / 30}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 6u);
}

TEST_F(DirectorTest, FrameRunsTasksThenInputThenSchedulesThenDraws) {
    std::vector<std::string> order;
    Director* director = Director::getInstance();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&order](Touch*, Event*) {
        order.push_back("input");
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    // The listener and the schedule are registered before the task is posted, so the expected
    // order can come only from the phases of the frame.
    scene()->schedule([&order](float) { order.push_back("schedule"); }, "s");
    director->getMainThreadQueue()->post([&order] { order.push_back("task"); });
    director->queueTouch(TouchPhase::Began, 0, {1, 1});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "input", "schedule"}));
}

TEST_F(DirectorTest, ReplaceSceneDuringAFrameWaitsForTheNextOne) {
    Scene* first = scene();
    Scene* second = Scene::create();
    // With a delay of 0 this fires in the next frame, so replaceScene() is called while a frame is
    // running. The old scene stays until the step after that, which keeps it in place for the rest
    // of the frame.
    first->scheduleOnce([second](float) { Director::getInstance()->replaceScene(second); }, 0, "swap");
    step();
    EXPECT_EQ(scene(), first);
    step();
    EXPECT_EQ(scene(), second);
    EXPECT_TRUE(second->isInScene());

    Scene* third = Scene::create();
    Director::getInstance()->replaceScene(third);
    EXPECT_EQ(scene(), third) << "outside a frame the change is immediate";
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    int ticks = 0;
    scene()->schedule([&ticks](float) { ++ticks; }, "t");
    Director::getInstance()->stopAnimation();
    step(3);
    EXPECT_EQ(ticks, 0);
    Director::getInstance()->startAnimation();
    step(3);
    // The three steps taken while stopped are not made up for later.
    EXPECT_EQ(ticks, 3);
}

TEST_F(DirectorTest, ResetTearsDownTheSceneAndItsState) {
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    // The schedule, listener, touch observer and changed screen size are all state that reset()
    // has to undo.
    layer->schedule([](float) {}, "t");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) {
        return true;
    };
    Director* director = Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    int observed = 0;
    director->getEventDispatcher()->setTouchObserver([&observed](auto...) { ++observed; });
    setScreenSize(1080, 2340);
    step(2);
    director->reset();
    // Sent straight to the dispatcher, so a listener or observer that outlived the reset would be
    // called here.
    director->getEventDispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
    director->getEventDispatcher()->dispatchTouchEnded(0, Vec2(10, 10));
    EXPECT_EQ(observed, 0) << "a touch observer of the torn-down run is still told";
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    // The width is back from the 591 of the 1080x2340 screen to the standard 720.
    EXPECT_EQ(director->getVisibleSize(), Size(720, 1280));
}

TEST_F(DirectorTest, HeadlessClockStepsFixedFrames) {
    std::vector<float> seen;
    scene()->schedule([&seen](float dt) { seen.push_back(dt); }, "dt");
    HeadlessClock clock(0.025f);
    clock.runFrames(4);
    EXPECT_EQ(seen, (std::vector<float>(4, 0.025f)));
    EXPECT_EQ(clock.getFramesRun(), 4);
    // The expected value starts from the float, since 0.025f widened to double is not exactly
    // 0.025.
    EXPECT_DOUBLE_EQ(clock.getElapsed(), 4 * static_cast<double>(0.025f));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 4u);
}

TEST_F(DirectorTest, AFrameWithoutRecordingVisitsTheTreeButFillsNoList) {
    // Counts each visit and passes it on, so the children are still visited as usual.
    struct CountedVisits : Node {
        int visits = 0;
        void visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
                   uint8_t parentOpacity, const Color3B& parentColor) override {
            ++visits;
            Node::visit(list, parentTransform, parentDirty, parentOpacity, parentColor);
        }
    };
    auto* counted = new CountedVisits();
    counted->init();
    counted->autorelease();
    // This one colour layer accounts for the single quad expected once recording is on.
    counted->addChild(LayerColor::create(Color4B{10, 20, 30, 255}));
    scene()->addChild(counted);
    Director* director = Director::getInstance();

    director->setDrawListRecording(false);
    step();
    EXPECT_EQ(counted->visits, 1);
    // The visit took place, so the empty list comes from the recording switch and not from a
    // skipped tree.
    EXPECT_TRUE(director->getDrawList().empty());

    director->setDrawListRecording(true);
    step();
    EXPECT_EQ(counted->visits, 2);
    EXPECT_EQ(director->getDrawList().getQuads().size(), 1u);

    // Switched off first, so the check below shows that reset() turns recording on again.
    director->setDrawListRecording(false);
    director->reset();
    EXPECT_TRUE(director->getDrawList().isRecording());
}
