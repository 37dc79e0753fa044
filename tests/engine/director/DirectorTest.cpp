/*
 * Tests the Director's frame: how screen sizes map to design points, what a frame does and in
 * which order, and what a reset clears. The fixture supplies a running scene, step() runs frames
 * and setScreenSize() changes the screen. Results are read from the Director, its draw list and
 * the EngineContext, which has to agree with the Director after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class DirectorTest : public EngineFixture {};

TEST_F(DirectorTest, FixedHeightPolicyGivesTheVisibleWidth) {
    // The height is fixed at 1280 points and the width follows from the scale, rounded up to a
    // whole point: 1080x2340 has scale 2340 / 1280 = 1.828125, and 1080 / 1.828125 = 590.77
    // becomes 591.
    struct Case {
        float frameWidth, frameHeight, visibleWidth, scale;
    } cases[] = {
        {720, 1280, 720, 1.0f},       {1080, 1920, 720, 1.5f}, {1440, 2560, 720, 2.0f},
        {1080, 2340, 591, 1.828125f}, {768, 1024, 960, 0.8f},  {1024, 1280, 1024, 1.0f},
        {1080, 2520, 549, 1.96875f}, // 9:21, the narrowest phones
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
    // Frame pixels count down from the top and design points up from the bottom, so y 0 becomes
    // 1280. x is divided by the scale: 540 / 1.5 = 360.
    Vec2 design = Director::getInstance()->convertFrameToDesign({540, 0});
    EXPECT_FLOAT_EQ(design.x, 360);
    EXPECT_FLOAT_EQ(design.y, 1280);
    EXPECT_EQ(Layer::create()->getContentSize(), Size(720, 1280));
}

TEST_F(DirectorTest, EveryPhoneAndTabletShapeFrom9By21To3By4IsUntouched) {
    const float shapes[][2] = {{1080, 2520}, {1080, 2400}, {1170, 2532}, {1080, 1920}, {1536, 2048}, {3, 4}};
    for (const auto& shape : shapes) {
        setScreenSize(shape[0], shape[1]);
        Director* director = Director::getInstance();
        EXPECT_EQ(director->getViewOffset(), Vec2::ZERO) << shape[0] << "x" << shape[1];
        EXPECT_FLOAT_EQ(director->getFrameScale(), shape[1] / 1280);
        // The small subtraction keeps a width that float rounding put just above a whole number
        // from being rounded up to the next one.
        EXPECT_EQ(director->getVisibleSize().width, std::ceil(shape[0] * 1280 / shape[1] - 1e-4f));
        step();
        // The scene is empty, so a quad in the list could only be a bar.
        EXPECT_TRUE(director->getDrawList().empty()) << "bars on a screen that needs none";
    }
}

TEST_F(DirectorTest, AbsurdScreenShapesLetterboxAVisibleSizeWithinTheRange) {
    // With 1280 points of height the visible width stays between 540 and 1024. Beyond that range
    // the scale changes instead and the rest of the frame is left over: 96x1280 is shown 540
    // points wide at scale 96 / 540, about 228 pixels high with some 526 left above and below.
    struct Case {
        float width, height, visibleWidth;
    } cases[] = {
        {96, 1280, 540},    {60, 1280, 540},    {1, 8192, 540}, {1, 1280, 540},       {8192, 1, 1024},
        {2048, 1536, 1024}, {8192, 8192, 1024}, {1, 1, 1024},   {100000, 1280, 1024},
    };
    for (const Case& c : cases) {
        setScreenSize(c.width, c.height);
        Director* director = Director::getInstance();
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        const Size visible = director->getVisibleSize();
        ASSERT_EQ(visible, Size(c.visibleWidth, 1280)) << shape;
        const float scale = director->getFrameScale();
        const Vec2 offset = director->getViewOffset();
        // The view fills the frame along one side and is centred along the other.
        EXPECT_NEAR(std::max(visible.width * scale / c.width, 1280 * scale / c.height), 1.0f, 1e-5f) << shape;
        // The offset is the space on one side, so twice the offset plus the view must give the
        // whole frame.
        EXPECT_NEAR(offset.x * 2 + visible.width * scale, c.width, c.width * 1e-5f) << shape;
        EXPECT_NEAR(offset.y * 2 + 1280 * scale, c.height, c.height * 1e-5f) << shape;
        const Vec2 topLeft = director->convertFrameToDesign({offset.x, offset.y});
        const Vec2 bottomRight = director->convertFrameToDesign({c.width - offset.x, c.height - offset.y});
        // Float pixels of a frame thousands of times longer than wide are coarse in points.
        const float margin = 1e-2f + std::max(c.width, c.height) * 1e-6f / scale;
        EXPECT_NEAR(topLeft.x, 0, margin) << shape;
        EXPECT_NEAR(topLeft.y, 1280, margin) << shape;
        EXPECT_NEAR(bottomRight.x, visible.width, margin) << shape;
        EXPECT_NEAR(bottomRight.y, 0, margin) << shape;

        // Black bars at the end of the frame's list cover the frame outside the view, and nothing
        // inside it.
        step();
        const Rect frame = director->getFrameRectInPoints();
        // Tells whether an opaque black quad without a texture lies over the point. Corners 0 and
        // 3 are taken as opposite ends of the box, which holds for upright rectangles such as the
        // bars.
        auto covered = [director](const Vec2& point) {
            for (const DrawQuad& quad : director->getDrawList().getQuads()) {
                const Rect box(quad.corners[0].x, quad.corners[0].y, quad.corners[3].x - quad.corners[0].x,
                               quad.corners[3].y - quad.corners[0].y);
                if (!quad.texture && quad.color == Color4B{0, 0, 0, 255} && box.containsPoint(point)) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_FALSE(covered({visible.width / 2, 640})) << shape;
        EXPECT_TRUE(covered({frame.getMinX(), frame.getMinY()})) << shape;
        EXPECT_TRUE(covered({frame.getMaxX(), frame.getMaxY()})) << shape;
        // The larger offset tells where the bars are: at the sides, or above and below. The points
        // tested lie half a point outside the view, so a gap along its edge would be found.
        if (offset.x > offset.y) {
            EXPECT_TRUE(covered({-0.5f, 640})) << shape;
            EXPECT_TRUE(covered({visible.width + 0.5f, 640})) << shape;
        } else {
            EXPECT_TRUE(covered({visible.width / 2, -0.5f})) << shape;
            EXPECT_TRUE(covered({visible.width / 2, 1280.5f})) << shape;
        }
    }
}

TEST_F(DirectorTest, LongFramesCountAsOneIntervalAndOrdinaryFramesAreNot) {
    std::vector<float> seen;
    scene()->schedule([&seen](float dt) { seen.push_back(dt); }, "dt");
    step(1, 0.05f);
    step(1, 0.1f);
    // Far too long for a frame, so it is replaced by the interval, 1/60 s at this point. The 0.1 s
    // before it still passes unchanged.
    step(1, 10.0f);
    step(1, 0.0f);
    // A negative time is passed on as 0, so schedules never see time running backwards.
    step(1, -1.0f);
    // The replacement follows the interval in force: 0.5 s now counts as 1/30 s.
    Director::getInstance()->setAnimationInterval(1.0f / 30);
    step(1, 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.05f, 0.1f, 1.0f / 60, 0.0f, 0.0f, 1.0f / 30}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 6u);
}

TEST_F(DirectorTest, FrameRunsTasksThenInputThenSchedulesThenDraws) {
    std::vector<std::string> order;
    Director* director = Director::getInstance();
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed. The test needs only the order in which things
    // are called.
    listener->onTouchBegan = [&order](Touch*, Event*) {
        order.push_back("input");
        return false;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    scene()->schedule([&order](float) { order.push_back("schedule"); }, "s");
    // Posted after the listener and the schedule were set up, yet expected first, so the result
    // shows the order of the frame and not that of registration.
    director->getMainThreadQueue()->post([&order] { order.push_back("task"); });
    // The touch waits in a queue until step() runs the frame.
    director->queueTouch(TouchPhase::Began, 0, {1, 1});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "input", "schedule"}));
}

TEST_F(DirectorTest, ReplaceSceneDuringAFrameWaitsForTheNextOne) {
    Scene* first = scene();
    Scene* second = Scene::create();
    // second is captured as a plain pointer and held by the pool alone at first, so the swap has
    // to be asked for in the very first frame.
    first->scheduleOnce([second](float) { Director::getInstance()->replaceScene(second); }, 0, "swap");
    step();
    // The scene that asked for the swap stays current until its frame is over, so it is not torn
    // down beneath its own schedule.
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
    // Exactly three: the frames asked for while stopped are lost, not made up for later.
    EXPECT_EQ(ticks, 3);
}

TEST_F(DirectorTest, ResetTearsDownTheSceneAndItsState) {
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    layer->schedule([](float) {}, "t");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) {
        return true;
    };
    Director* director = Director::getInstance();
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    int observed = 0;
    director->getEventDispatcher()->setTouchObserver([&observed](auto...) { ++observed; });
    // Gives a visible width of 591, so the 720 checked at the end shows that the reset restored
    // the screen size too.
    setScreenSize(1080, 2340);
    step(2);
    director->reset();
    // Sent straight to the dispatcher, since no scene is running after the reset. An observer that
    // had survived would count these touches.
    director->getEventDispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
    director->getEventDispatcher()->dispatchTouchEnded(0, Vec2(10, 10));
    EXPECT_EQ(observed, 0) << "a touch observer of the torn-down run is still told";
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(director->getVisibleSize(), Size(720, 1280));
}

TEST_F(DirectorTest, ContextHoldsTheServicesAndFollowsTheScreenThroughResizeAndReset) {
    EngineContext& context = EngineContext::get();
    Director* director = Director::getInstance();
    // The context has to hand out the very same objects as the Director, which is why pointers are
    // compared.
    EXPECT_EQ(context.getScheduler(), director->getScheduler());
    EXPECT_EQ(context.getActionManager(), director->getActionManager());
    EXPECT_EQ(context.getEventDispatcher(), director->getEventDispatcher());
    EXPECT_EQ(context.getTextureCache(), director->getTextureCache());
    setScreenSize(1080, 2340);
    EXPECT_EQ(context.getVisibleSize(), Size(591, 1280));
    // Changes the design height as well, so the context must follow a change of design size and
    // not only of the screen.
    director->setDesignResolutionSize(720, 1000);
    EXPECT_EQ(context.getDesignSize(), Size(720, 1000));
    EXPECT_EQ(context.getVisibleSize(), director->getVisibleSize());
    EXPECT_EQ(context.getVisibleOrigin(), director->getVisibleOrigin());
    director->reset();
    EXPECT_EQ(context.getDesignSize(), Size(720, 1280));
    EXPECT_EQ(context.getVisibleSize(), Size(720, 1280));
}

TEST_F(DirectorTest, ContextListsTheRunningSceneInDrawOrderAndNothingWithoutOne) {
    // Added out of z-order: the walk sorts as a draw does, children below zero before their parent.
    auto add = [](Node* parent, const std::string& name, int z) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    };
    scene()->setName("scene");
    Node* front = add(scene(), "front", 2);
    add(front, "front.above", 1);
    add(front, "front.below", -1);
    // Hidden nodes are listed too, so a caller has to check visibility itself.
    add(scene(), "back", -1)->setVisible(false);
    add(scene(), "middle", 0);
    add(scene(), "middle.later", 0);
    // What the list held before is replaced, not added to.
    std::vector<EventTarget*> nodes{scene()};
    EXPECT_TRUE(EngineContext::get().listRunningScene(nodes));
    std::vector<std::string> names;
    for (EventTarget* node : nodes) {
        names.push_back(static_cast<Node*>(node)->getName());
    }
    // A node comes after its children below zero and before the others, and equal z keeps the
    // order of adding. That is why front stands between front.below and front.above, and middle
    // comes before middle.later.
    EXPECT_EQ(names, (std::vector<std::string>{"back", "scene", "middle", "middle.later", "front.below",
                                               "front", "front.above"}));
    Director::getInstance()->end();
    // Without a scene the call returns false and also empties the list, so no pointers to nodes of
    // the ended scene stay in it.
    EXPECT_FALSE(EngineContext::get().listRunningScene(nodes));
    EXPECT_TRUE(nodes.empty());
}

TEST_F(DirectorTest, AFrameWithoutRecordingVisitsTheTreeButFillsNoList) {
    struct CountedVisits : Node {
        int visits = 0;
        void visit(DrawList& list, const AffineTransform& parentTransform, bool parentDirty,
                   uint8_t parentOpacity, const Color3B& parentColor) override {
            // Counts and then passes the visit on, so the child is still drawn and the quad count
            // below means something.
            ++visits;
            Node::visit(list, parentTransform, parentDirty, parentOpacity, parentColor);
        }
    };
    auto* counted = new CountedVisits();
    counted->init();
    // Made with new because the type has no create(). After autorelease the scene's reference is
    // what keeps it.
    counted->autorelease();
    counted->addChild(LayerColor::create(Color4B{10, 20, 30, 255}));
    scene()->addChild(counted);
    Director* director = Director::getInstance();

    director->setDrawListRecording(false);
    step();
    // The tree is walked even though nothing is recorded, so work done in visit() does not depend
    // on recording.
    EXPECT_EQ(counted->visits, 1);
    EXPECT_TRUE(director->getDrawList().empty());

    director->setDrawListRecording(true);
    step();
    EXPECT_EQ(counted->visits, 2);
    // The one quad is that of the LayerColor. Nothing is left over from the unrecorded frame.
    EXPECT_EQ(director->getDrawList().getQuads().size(), 1u);

    // Turned off once more, so that the check after the reset shows the reset turning it on again.
    director->setDrawListRecording(false);
    director->reset();
    EXPECT_TRUE(director->getDrawList().isRecording());
}
