/*
 * Takes birds, archers and balls from the shared pools, puts them in a scene, runs some frames and
 * gives them back, checking that a reused actor behaves like a new one. It also pins down the
 * boxes that collisions are measured with. The pools belong to a singleton, so what one test
 * leaves there is visible to the next until a Director reset.
 */
#include "engine/base/RefPtr.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_CharManager.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "tests/gui/h4/H4Fixture.h"

namespace {

using engine::RefPtr;

class H4ActorsTest : public EngineFixture {
protected:
    H4_CharManager* pools() const { return H4_CharManager::getInstance(); }
    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
};

TEST_F(H4ActorsTest, PoolsHandBackTheSameBirdsFirstInFirstOut) {
    // The fixture's Director reset emptied what earlier tests left in the pools.
    ASSERT_EQ(pools()->pooledBirds(), 0u);
    RefPtr<H4_Bird> first = pools()->getBird();
    RefPtr<H4_Bird> second = pools()->getBird();
    ASSERT_NE(first.get(), second.get());

    scene()->addChild(first);
    scene()->addChild(second);
    // The birds go back in the opposite order to the one they came out in: first-in-first-out then
    // gives second before first, while a stack would give first before second.
    pools()->returnBird(second);
    pools()->returnBird(first);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);

    EXPECT_EQ(pools()->getBird(), second.get());
    EXPECT_EQ(pools()->getBird(), first.get());
    EXPECT_EQ(pools()->pooledBirds(), 0u);
}

TEST_F(H4ActorsTest, ADirectorResetEmptiesThePools) {
    H4_Bird* bird = pools()->getBird();
    scene()->addChild(bird);
    pools()->returnBird(bird);
    ASSERT_EQ(pools()->pooledBirds(), 1u);
    engine::Director::getInstance()->reset();
    EXPECT_EQ(pools()->pooledBirds(), 0u);
}

TEST_F(H4ActorsTest, ArrowRectMovesHalfTheFlightInOneSecond) {
    H4_Emnemy* archer = pools()->getEmnemy();
    scene()->addChild(archer);
    archer->setPosition(600.0f, 700.0f);
    // A frame of zero length, so that atStart is measured with no flight time used up.
    step(1, 0.0f);
    const engine::Rect atStart = archer->getArrowRect();
    const float arrowWidth = archer->getArrow()->getContentSize().width;
    EXPECT_FLOAT_EQ(atStart.origin.x, 600.0f - 60.0f - arrowWidth / 2);
    EXPECT_FLOAT_EQ(atStart.origin.y, 700.0f - archer->getArrow()->getContentSize().height / 2);

    step(60, 1.0f / 60);
    const engine::Rect later = archer->getArrowRect();
    // Sixty frames make one second, half the flight. On a view 640 wide the arrow would cover (640
    // - 100) / 2 = 270 points; the tolerance absorbs the rounding of sixty small steps.
    EXPECT_NEAR(atStart.origin.x - later.origin.x, (width() - 100.0f) / 2, 0.01f);
    EXPECT_FLOAT_EQ(later.origin.y, atStart.origin.y);
    pools()->returnEmnemy(archer);
}

TEST_F(H4ActorsTest, PooledArcherShootsAfreshAndHidesItsArrowWhilePooled) {
    ASSERT_EQ(pools()->pooledArchers(), 0u);
    RefPtr<H4_Emnemy> archer = pools()->getEmnemy();
    scene()->addChild(archer);
    step(45, 1.0f / 60);
    // Proves that the arrow has really left its start at -60, so that finding it there again later
    // means a fresh shot.
    ASSERT_LT(archer->getArrow()->getPositionX(), -100.0f);

    pools()->returnEmnemy(archer);
    EXPECT_FALSE(archer->getArrow()->isVisible());

    ASSERT_EQ(pools()->getEmnemy(), archer.get());
    scene()->addChild(archer);
    EXPECT_TRUE(archer->getArrow()->isVisible());
    // Visible from the moment it is taken, so it must not wait a frame to leave its old place.
    EXPECT_FLOAT_EQ(archer->getArrow()->getPositionX(), -60.0f);
    step(1, 0.0f);
    EXPECT_FLOAT_EQ(archer->getArrow()->getPositionX(), -60.0f);
    pools()->returnEmnemy(archer);
}

TEST_F(H4ActorsTest, BallFromThePoolShakesAroundWhereItIsPut) {
    // The second time round the ball and its shake come from the pool.
    for (const engine::Vec2& place : {engine::Vec2(300.0f, 400.0f), engine::Vec2(120.0f, 900.0f)}) {
        engine::Sprite* ball = pools()->getBall();
        scene()->addChild(ball);
        ball->setPosition(place);
        // Seven and five frames make 12, when the ball is 5 points to the right. After 24 it is
        // back in the middle.
        step(7, 1.0f / 60);
        step(5, 1.0f / 60);
        EXPECT_NEAR(ball->getPositionX(), place.x + 5.0f, 0.01f);
        step(12, 1.0f / 60);
        EXPECT_NEAR(ball->getPositionX(), place.x, 0.01f);
        EXPECT_FLOAT_EQ(ball->getPositionY(), place.y);
        step(6, 1.0f / 60);
        pools()->returnBall(ball);
    }
}

TEST_F(H4ActorsTest, FigureBoxesFollowOnlyItsPosition) {
    H4_Char* figure = H4_Char::create();
    scene()->addChild(figure);
    figure->setPosition(100.0f, 200.0f);
    figure->setRotation(37.0f);
    figure->setScaleX(-1.0f);
    // The expected boxes are fixed offsets from (100, 200), here 100 - 30 and 200 - 23. The
    // rotation and the mirroring above must not shift them.
    EXPECT_EQ(figure->getLeftRect(), engine::Rect(70.0f, 177.0f, 95.0f, 80.0f));
    EXPECT_EQ(figure->getRightRect(), engine::Rect(30.0f, 177.0f, 95.0f, 80.0f));
    EXPECT_EQ(figure->getCharRectOnJumpL(), engine::Rect(40.0f, 137.0f, 80.0f, 95.0f));
    EXPECT_EQ(figure->getCharRectOnJumpR(), engine::Rect(80.0f, 137.0f, 80.0f, 95.0f));
    const engine::Size body = figure->getContentSize();
    EXPECT_GT(body.width, 0.0f);
    EXPECT_EQ(figure->getCharRect(),
              engine::Rect(100.0f - body.width / 2, 200.0f - body.height / 2, body.width, body.height));
}

} // namespace
