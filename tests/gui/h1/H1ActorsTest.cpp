/*
 * Checks the platform, the runner and the scrolling background of game H1 one at a time, without
 * the game view around them. Each test creates the node directly and compares its geometry, frames
 * or positions with fixed numbers in points. The platform and the runner's boxes are measured
 * without a single step, while the animation and background tests have to step between a change
 * and its check.
 */
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/h1/mainGame/H1_Bg.h"
#include "tests/gui/h1/H1Fixture.h"

namespace {

class H1ActorsTest : public EngineFixture {};

// One platform size and what it must give. The end columns are 36 points wide and each middle one
// 40, so three columns make 36 + 40 + 36 = 112 and ten make 72 + 8 * 40 = 392.
struct GroundCase {
    int columns;
    float width;       // points
    int middleColumns; // columns of "h1/dat3.png"
};

TEST_F(H1ActorsTest, PlatformWidthsFollowTheirColumns) {
    const GroundCase cases[] = {
        {1, 36.0f, 0}, {2, 72.0f, 0}, {3, 112.0f, 1}, {5, 192.0f, 3}, {10, 392.0f, 8}};
    for (const GroundCase& c : cases) {
        H1_Ground* ground = H1_Ground::create(c.columns);
        EXPECT_FLOAT_EQ(ground->getGroundWidth(), c.width) << c.columns << " columns";
        const std::vector<engine::Sprite*> tiles = findAll<engine::Sprite>(ground);
        // Each column is a stack of eleven tiles. The count is an ASSERT because tiles.back()
        // below would be undefined on an empty list.
        ASSERT_EQ(tiles.size(), static_cast<size_t>(c.columns * 11));
        int middle = 0;
        int right = 0;
        for (engine::Sprite* tile : tiles) {
            middle += tile->getImagePath() == "h1/dat3.png" ? 1 : 0;
            right += tile->getImagePath() == "h1/dat1.png" ? 1 : 0;
            EXPECT_EQ(tile->getAnchorPoint(), engine::Vec2::ANCHOR_TOP_RIGHT);
        }
        EXPECT_EQ(middle, c.middleColumns * 11);
        // Even a platform of a single column has its right-hand stack; that column is the right
        // one, with no left or middle beside it.
        EXPECT_EQ(right, 11);
        // The tiles cover exactly the platform's width to the left of its position, 36 points a row.
        EXPECT_FLOAT_EQ(tiles.back()->getPositionY(), -360.0f);
        // Tiles are anchored at their top right corner, so a tile's left edge is its x minus its
        // width. The search starts at 0, the platform's own position, and must reach -112 for
        // three columns.
        float leftmost = 0.0f;
        for (engine::Sprite* tile : tiles) {
            leftmost = std::min(leftmost, tile->getPositionX() - tile->getContentSize().width);
        }
        EXPECT_FLOAT_EQ(leftmost, -c.width);
    }
}

TEST_F(H1ActorsTest, PlatformBoxIsAHundredPointsDeepUnderItsTopEdge) {
    H1_Ground* ground = H1_Ground::create(3);
    ground->setPosition(400.0f, 350.0f);
    // The position is the top right corner: 400 - 112 = 288 and 350 - 100 = 250. The box stays 100
    // deep although the tiles go down much further.
    EXPECT_EQ(ground->getGroundRect(), engine::Rect(288.0f, 250.0f, 112.0f, 100.0f));
}

TEST_F(H1ActorsTest, RunnerStandsOnThePointBetweenItsFeet) {
    H1_Character* runner = H1_Character::create();
    runner->setPosition(70.0f, 350.0f);
    EXPECT_EQ(runner->getCharSize(), engine::Size(24.0f, 10.0f));
    EXPECT_EQ(runner->getContentSize(), engine::Size(24.0f, 10.0f));
    EXPECT_EQ(runner->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // The leg box is centred on the position, 12 points to each side and 5 up and down, so it dips
    // below the top edge of the ground. The bounding box starts at the position's own height
    // instead.
    EXPECT_EQ(runner->getLegRect(), engine::Rect(58.0f, 345.0f, 24.0f, 10.0f));
    EXPECT_EQ(runner->getBoundingBox().origin, engine::Vec2(58.0f, 350.0f));
    ASSERT_NE(runner->getBody()->getSpriteFrame(), nullptr);
    EXPECT_EQ(runner->getBody()->getSpriteFrame()->getName(), "h1/nhun/nhun_00000.png");
    EXPECT_TRUE(runner->getBody()->isVisible());
}

TEST_F(H1ActorsTest, RunnerAnimationsHaveFourFramesAndRestoreTheFirst) {
    H1_Character* runner = H1_Character::create();
    scene()->addChild(runner);
    for (const char* name : {"run", "nhun"}) {
        engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_EQ(animation->getFrames().size(), 4u);
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.05f);
        EXPECT_TRUE(animation->getRestoreOriginalFrame());
    }
    engine::Sprite* body = runner->getBody();
    runner->run(true);
    // Four steps of 0.05 s are one full cycle. The frame shown at its end is left open: rfind with
    // position 0 only tests that the name starts with the prefix.
    step(4, 0.05f);
    EXPECT_EQ(body->getSpriteFrame()->getName().rfind("h1/run/minhf_0000", 0), 0u);
    EXPECT_EQ(body->getNumberOfRunningActions(), 1);
    runner->run(false);
    EXPECT_EQ(body->getNumberOfRunningActions(), 0);
    // Stopping leaves the body on the first frame of the run, not on the nhun frame it had when
    // created.
    EXPECT_EQ(body->getSpriteFrame()->getName(), "h1/run/minhf_00000.png");

    runner->nhun(true);
    step(2, 0.05f);
    EXPECT_EQ(body->getSpriteFrame()->getName().rfind("h1/nhun/nhun_0000", 0), 0u);
    runner->nhun(false);
    EXPECT_EQ(body->getNumberOfRunningActions(), 0);
}

TEST_F(H1ActorsTest, BackgroundLayersDriftAtTheirRatiosOfTheScroll) {
    // The background reads its scroll from a moving parent, so the test shifts this node as the
    // game shifts its world.
    engine::Node* world = engine::Node::create();
    scene()->addChild(world);
    H1_Bg* background = H1_Bg::create();
    world->addChild(background);
    step();
    const auto& layers = background->getLayers();
    const float ratios[] = {0.1f, 0.25f, 0.25f, 0.6f};
    float before[H1_Bg::kLayerCount];
    for (size_t i = 0; i < H1_Bg::kLayerCount; ++i) {
        ASSERT_EQ(layers[i].size(), 1u);
        engine::Sprite* sprite = layers[i].front().get();
        before[i] = sprite->getParent()->convertToWorldSpace(sprite->getPosition()).x;
        EXPECT_FLOAT_EQ(before[i], sprite->getContentSize().width);
    }
    EXPECT_FLOAT_EQ(layers[0].front()->getPositionY(), 330.0f);
    EXPECT_FLOAT_EQ(layers[1].front()->getPositionY(), 280.0f);
    EXPECT_FLOAT_EQ(layers[2].front()->getPositionY(), 1280.0f / 3 - 50.0f - 50.0f);
    EXPECT_FLOAT_EQ(layers[3].front()->getPositionY(), 0.0f);

    world->setPosition(-400.0f, 0.0f);
    step();
    for (size_t i = 0; i < H1_Bg::kLayerCount; ++i) {
        engine::Sprite* sprite = layers[i].front().get();
        // With the world 400 points to the left, the layers must have moved 40, 100, 100 and 240
        // points on the screen.
        EXPECT_NEAR(sprite->getParent()->convertToWorldSpace(sprite->getPosition()).x,
                    before[i] - 400.0f * ratios[i], 1e-3f)
            << "layer " << i;
    }
}

TEST_F(H1ActorsTest, ASpriteThatLeftOnTheLeftComesBackFromTheRight) {
    engine::Node* world = engine::Node::create();
    scene()->addChild(world);
    H1_Bg* background = H1_Bg::create();
    world->addChild(background);
    // Far enough for the nearest boats (ratio 0.6, 300 wide) to have left, not the far clouds.
    world->setPosition(-1200.0f, 0.0f);
    step();
    // The step before lets the layers take in the scroll, so that move() finds the boat at 300 -
    // 0.6 * 1200 = -420. The step after it comes before the new place is read.
    background->move();
    step();
    engine::Sprite* boat = background->getLayers()[3].front().get();
    EXPECT_NEAR(boat->getParent()->convertToWorldSpace(boat->getPosition()).x, 720.0f + 300.0f, 1e-3f);
    engine::Sprite* cloud = background->getLayers()[0].front().get();
    // The cloud has moved only 0.1 * 1200 = 120 points from its start at 240, so it must not be
    // sent back to the right.
    EXPECT_NEAR(cloud->getParent()->convertToWorldSpace(cloud->getPosition()).x, 240.0f - 120.0f, 1e-3f);
}

} // namespace
