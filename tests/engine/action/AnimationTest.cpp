/*
 * Checks which sprite frame is on show as an animation plays, repeats, ends or is stopped, and how
 * animations are built and cached by name. The fixture makes one sprite with its own picture and
 * three other frames; makeAnimation turns those three into an animation of 0.125 s per picture,
 * which is two engine frames. Tests step the clock and compare frame pointers, so a sprite must
 * show the very same object and not just an equal one.
 */
#include <string>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/action/ActionTestFixture.h"

using namespace engine;

namespace {

class AnimationTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        original = SpriteFrame::create("h4/cha0.png");
        for (int i = 1; i <= 3; ++i) {
            frames3.push_back(SpriteFrame::create("h4/cha" + std::to_string(i) + ".png"));
        }
        sprite = Sprite::createWithSpriteFrame(original);
        scene()->addChild(sprite);
    }

    Animation* makeAnimation(unsigned loops, bool restore) {
        std::vector<SpriteFrame*> raw(frames3.begin(), frames3.end());
        // The duration is pictures * delay * loops: 3 * 0.125 * 2 = 0.75 s for two loops, 0.375 s
        // for one.
        Animation* animation = Animation::createWithSpriteFrames(raw, 0.125f, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    // The frames are held here because the pool drains while tests step; sprite can be a raw
    // pointer because the scene holds it.
    RefPtr<SpriteFrame> original;
    std::vector<RefPtr<SpriteFrame>> frames3;
    Sprite* sprite = nullptr;
};

TEST_F(AnimationTest, AnimateShowsEachFrameForItsDelayOverEveryLoop) {
    Animation* animation = makeAnimation(2, false);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75f);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());

    // Two frames of 1/16 s per animation frame; the last frame stays without restore.
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2, 2};
    // The first update is at 0.0625 s. The second is at 0.125 s, and that boundary already belongs
    // to the next picture, so the list starts with a single 0. The sixth, at 0.375 s, opens the
    // second loop, and the twelfth, at 0.75 s, is the end.
    for (int index : expected) {
        ActionTest::frames(1);
        ASSERT_EQ(sprite->getSpriteFrame(), frames3[static_cast<size_t>(index)].get());
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, AnimatePutsTheOriginalFrameBackWhenAskedTo) {
    struct Case {
        const char* name;
        bool stopHalfway;
    };
    const Case cases[] = {{"at the end", false}, {"when stopped", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one sprite, so each starts from the known picture.
        sprite->setSpriteFrame(original);
        Action* animate = sprite->runAction(Animate::create(makeAnimation(1, true)));
        // 0.1875 s falls between 0.125 and 0.25, so the second picture shows, in time for a stop
        // halfway.
        ActionTest::frames(3);
        EXPECT_EQ(sprite->getSpriteFrame(), frames3[1].get());
        if (c.stopHalfway) {
            // Stopping must put the picture back at once; no frame is stepped before the check.
            sprite->stopAction(animate);
        } else {
            ActionTest::frames(3);
        }
        EXPECT_EQ(sprite->getSpriteFrame(), original.get());
    }
}

TEST_F(AnimationTest, RepeatedAnimateRestartsFromTheFirstFrame) {
    sprite->runAction(Repeat::create(Animate::create(makeAnimation(1, true)), 2));
    ActionTest::frames(7); // 0.4375 s: into the second round
    // Only 0.0625 s into the second round. The original picture may not stay visible between
    // rounds, although each round is set to restore it.
    EXPECT_EQ(sprite->getSpriteFrame(), frames3[0].get());
    ActionTest::frames(5);
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());
}

TEST_F(AnimationTest, AnimationWithFileFramesUsesAFramePerImage) {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile("h4/c2.png");
    animation->addSpriteFrameWithFile("h4/c3.png");
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(3);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getFrames()[1]->getName(), "h4/c3.png");
    // Two pictures * 0.1 s * 3 loops, taken from values set after the pictures were added.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
}

TEST_F(AnimationTest, CacheKeepsAnimationsByName) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = makeAnimation(1, true);
    cache->addAnimation(animation, "test.run");
    EXPECT_EQ(cache->getAnimation("test.run"), animation);
    ActionTest::frames(1); // the pool's reference is gone; the cache's keeps it
    EXPECT_EQ(cache->getAnimation("test.run")->getFrames().size(), 3u);

    // The cache held the remaining reference, so the animation pointer must not be used after
    // this; the checks below go by name only.
    cache->removeAnimation("test.run");
    EXPECT_EQ(cache->getAnimation("test.run"), nullptr);
    EXPECT_TRUE(logContains("test.run"));
}

TEST_F(AnimationTest, AnimateOfAnUnknownAnimationDoesNothing) {
    // The lookup of an unknown name logs that name and leaves Animate with nothing to show.
    // Repeating it forever must neither hang a frame nor change the sprite.
    sprite->runAction(
        RepeatForever::create(Animate::create(AnimationCache::getInstance()->getAnimation("nope"))));
    ActionTest::frames(3);
    EXPECT_EQ(sprite->getSpriteFrame(), original.get());
    EXPECT_TRUE(logContains("nope"));
}

} // namespace
