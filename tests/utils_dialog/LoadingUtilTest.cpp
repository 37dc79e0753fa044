/*
 * Checks the loading layer through its static show() and close() calls on the fixture's scene.
 * Neither call changes the scene at once: the tests queue their calls, run step() and then count
 * the layers they find. A count taken before that step() still sees the old state.
 */
#include "utils/LoadingUtil.h"

#include <gtest/gtest.h>

#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

class LoadingUtilTest : public EngineFixture {
protected:
    size_t shown() const { return findAll<LoadingUtil>().size(); }
};

TEST_F(LoadingUtilTest, TwoShowsPutUpTwoLayersAndOneCloseRemovesBoth) {
    LoadingUtil::show();
    LoadingUtil::show();
    EXPECT_EQ(shown(), 0u) << "the layers go up on the next frame";

    step();
    ASSERT_EQ(shown(), 2u);
    for (LoadingUtil* layer : findAll<LoadingUtil>()) {
        EXPECT_EQ(layer->getParent(), scene());
        EXPECT_EQ(layer->getOpacity(), 100);
        EXPECT_EQ(layer->getContentSize().width, engine::Director::getInstance()->getVisibleSize().width);
    }

    LoadingUtil::close();
    EXPECT_EQ(shown(), 2u);
    step();
    EXPECT_EQ(shown(), 0u);

    LoadingUtil::close();
    step();
    EXPECT_EQ(shown(), 0u) << "closing with none shown does nothing";
}

TEST_F(LoadingUtilTest, CallsInOneFrameRunInTheirOrder) {
    LoadingUtil::show();
    LoadingUtil::close();
    LoadingUtil::show();

    step();

    // Run in order, the calls leave 1, 0 and then 1 layer; a close handled after both shows would
    // leave none.
    EXPECT_EQ(shown(), 1u);
}

TEST_F(LoadingUtilTest, SpinsAndHoldsEveryTouchBack) {
    int beneath = 0;
    auto* under = engine::Node::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&beneath](engine::Touch*, engine::Event*) {
        // Counts the touch and claims it in one expression, since the raised count is above zero.
        return ++beneath > 0;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  under);
    scene()->addChild(under);
    LoadingUtil::show();
    step();

    tap({360.0f, 640.0f});
    tap({5.0f, 5.0f});
    // Thirty frames make the half second, so one frame is worth 3 degrees and the tolerance of 0.5
    // catches a spin that is one frame off.
    step(30);

    EXPECT_EQ(beneath, 0);
    auto* spinner = findFirst<engine::Sprite>(findFirst<LoadingUtil>());
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getImagePath(), "loading.png");
    EXPECT_NEAR(spinner->getRotation(), -90.0f, 0.5f) << "half a second at -180 degrees a second";

    LoadingUtil::close();
    step();
    tap({360.0f, 640.0f});
    EXPECT_EQ(beneath, 1);
}

TEST_F(LoadingUtilTest, LayerRemovedByOthersLeavesTheList) {
    LoadingUtil::show();
    step();
    findFirst<LoadingUtil>()->removeFromParent();

    // This pair runs after the first layer left the scene without close(), so the list has to cope
    // with both ways out.
    LoadingUtil::show();
    LoadingUtil::close();
    step();

    EXPECT_EQ(shown(), 0u);
}

} // namespace
