/*
 * Builds ropes between a fixed anchor and a runner, and checks the Box2D bodies and joints, the
 * dots drawn for them and the clean-up afterwards. The rope becomes a chain with one link for each
 * whole point of distance, and the last link carries the runner. Frame steps drag him left until a
 * tap pins him and sets him spinning. Bodies and scene nodes share the same units, so their
 * positions are compared directly.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <box2d/box2d.h>

#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "gui/h1/mainGame/H1_Character.h"
#include "gui/h1/mainGame/H1_Rope.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float kRopeY = 900.0f; // points

// Holds a reference to the runner of the latest rope, so that a test can still read him after the
// rope has left the scene.
class H1RopeTest : public EngineFixture {
protected:
    /// A rope whose anchor stands `distance` points right of a runner at x = 300.
    H1_Rope* makeRope(float distance) {
        // Runner and anchor get their places before the rope is created, because the number of
        // links comes from the distance between them. The runner is then added to the rope, so he
        // leaves the scene with it.
        runner = H1_Character::create();
        runner->setPosition(300.0f, kRopeY);
        engine::Sprite* anchor = engine::Sprite::create("h1/ChuChiNhuoc.png");
        anchor->setPosition(300.0f + distance, kRopeY);
        H1_Rope* rope = H1_Rope::create(anchor, runner.get());
        rope->addChild(runner.get(), 2);
        scene()->addChild(rope);
        return rope;
    }

    // Collects the dots in the order in which the batch holds them, which runs from the anchor
    // towards the runner; the marked dot's test depends on that order.
    static std::vector<engine::Sprite*> dots(H1_Rope* rope) {
        std::vector<engine::Sprite*> found;
        for (engine::SpriteBatchNode* batch : findAllIn<engine::SpriteBatchNode>(rope)) {
            for (const auto& child : batch->getChildren()) {
                found.push_back(dynamic_cast<engine::Sprite*>(child.get()));
            }
        }
        return found;
    }

    // Looks at direct children only, and matches classes derived from T as well.
    template <class T> static std::vector<T*> findAllIn(engine::Node* root) {
        std::vector<T*> found;
        for (const auto& child : root->getChildren()) {
            if (auto* match = dynamic_cast<T*>(child.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Box2D keeps its joints in a linked list, so they are counted by walking it.
    static int jointsOfType(H1_Rope* rope, b2JointType type) {
        int count = 0;
        for (b2Joint* joint = rope->getPhysicsWorld()->GetJointList(); joint; joint = joint->GetNext()) {
            count += joint->GetType() == type ? 1 : 0;
        }
        return count;
    }

    engine::RefPtr<H1_Character> runner;
};

struct LinkCase {
    float distance; // points from the runner to the anchor
    int links;
    bool marked;
};

// Fractions are cut off: 9.5 points give 9 links. The marked dot needs at least 10 links, hence
// the cases on either side of that.
TEST_F(H1RopeTest, OneLinkPerPointOfDistanceWithTheRunnerLast) {
    const LinkCase cases[] = {
        {5.0f, 5, false}, {9.5f, 9, false}, {10.0f, 10, true}, {40.0f, 40, true}, {1.0f, 1, false}};
    for (const LinkCase& c : cases) {
        H1_Rope* rope = makeRope(c.distance);
        b2World* world = rope->getPhysicsWorld();
        // The extra body is the static anchor; a chain of n + 1 bodies is held by n joints.
        EXPECT_EQ(world->GetBodyCount(), c.links + 1) << c.distance;
        EXPECT_EQ(jointsOfType(rope, e_distanceJoint), c.links);
        // The last link shows the runner instead of a dot.
        EXPECT_EQ(dots(rope).size(), static_cast<size_t>(c.links - 1));
        EXPECT_EQ(rope->getMarkedDot() != nullptr, c.marked);
        EXPECT_EQ(reinterpret_cast<H1_Character*>(rope->getLastLink()->GetUserData().pointer), runner.get());
        EXPECT_EQ(rope->getFirstLink()->GetPosition().x, 300.0f + c.distance);
        // For a distance of 10 the first link is at 310 and the tenth at 310 - 9 = 301, one point
        // right of the runner's x.
        EXPECT_EQ(rope->getLastLink()->GetPosition(),
                  b2Vec2(300.0f + c.distance - static_cast<float>(c.links - 1), kRopeY + 5.0f));
        EXPECT_FLOAT_EQ(rope->getRopeY(), kRopeY);
        EXPECT_EQ(rope->getAnchorBody()->GetType(), b2_staticBody);
        // Takes the rope out before the next case, so that one rope at a time is in the scene.
        rope->removeFromParent();
    }
}

TEST_F(H1RopeTest, TheMarkedDotIsTenLinksFromTheEnd) {
    H1_Rope* rope = makeRope(25.0f);
    step();
    // Link 15 of 25 starts 15 points left of the anchor.
    const std::vector<engine::Sprite*> all = dots(rope);
    ASSERT_EQ(all.size(), 24u);
    // The index is 25 - 10 = 15, counted from 0 at the anchor.
    EXPECT_EQ(rope->getMarkedDot(), all[15]);
    EXPECT_FLOAT_EQ(all[15]->getScale(), 0.2f);
}

TEST_F(H1RopeTest, RopeJointsAreDistanceLimitsOfOnePointAndTheRunnersReach) {
    H1_Rope* rope = makeRope(5.0f);
    auto* last = static_cast<b2DistanceJoint*>(rope->getLastJoint());
    // Box2D raises smaller minimum lengths to its linear slop. With no stiffness and a maximum
    // above the minimum, the joint acts as a slack rope: it pulls only at full length.
    EXPECT_FLOAT_EQ(last->GetMinLength(), b2_linearSlop);
    // The last link starts one point further along and five points above the rope's line, so its
    // joint must reach about 5.1 points, not 1.
    EXPECT_FLOAT_EQ(last->GetMaxLength(), std::sqrt(1.0f + 25.0f));
    EXPECT_FLOAT_EQ(last->GetStiffness(), 0.0f);
    EXPECT_TRUE(last->GetCollideConnected());
    for (b2Joint* joint = rope->getPhysicsWorld()->GetJointList(); joint; joint = joint->GetNext()) {
        if (joint != last) {
            EXPECT_FLOAT_EQ(static_cast<b2DistanceJoint*>(joint)->GetMaxLength(), 1.0f);
        }
        // Each link hangs from its neighbour's centre.
        EXPECT_EQ(joint->GetAnchorA(), joint->GetBodyA()->GetPosition());
        EXPECT_EQ(joint->GetAnchorB(), joint->GetBodyB()->GetPosition());
    }
}

// Half a point is cut to no links, just like zero or a negative distance. The rope then has its
// anchor body alone, and stepping or tapping must cope with a last link that is null.
TEST_F(H1RopeTest, NoLinksWhenTheAnchorIsNotRightOfTheRunner) {
    for (float distance : {0.0f, 0.5f, -30.0f}) {
        H1_Rope* rope = makeRope(distance);
        EXPECT_EQ(rope->getPhysicsWorld()->GetBodyCount(), 1);
        EXPECT_EQ(rope->getPhysicsWorld()->GetJointCount(), 0);
        EXPECT_EQ(rope->getLastLink(), nullptr);
        EXPECT_EQ(rope->getFirstLink(), nullptr);
        step(3);
        tap({100.0f, 100.0f});
        EXPECT_EQ(rope->getPhysicsWorld()->GetJointCount(), 0);
        EXPECT_EQ(runner->getPosition(), engine::Vec2(300.0f, kRopeY));
        rope->removeFromParent();
    }
}

TEST_F(H1RopeTest, TheRunnerIsDraggedLeftUntilATouchPinsAndSpinsIt) {
    H1_Rope* rope = makeRope(30.0f);
    b2Body* last = rope->getLastLink();
    step(10);
    EXPECT_EQ(rope->getPinned(), 0);
    // The speed is an exact value after ten steps, not one that builds up from step to step.
    EXPECT_EQ(last->GetLinearVelocity(), b2Vec2(-100.0f, 0.0f));
    EXPECT_EQ(runner->getPosition(), engine::Vec2(last->GetPosition().x, last->GetPosition().y));
    for (engine::Sprite* dot : dots(rope)) {
        // The anchor is at 330; half a point of slack allows for the solver.
        EXPECT_LT(dot->getPositionX(), 330.5f);
    }

    tap({360.0f, 640.0f});
    // The second tap must change nothing: one pin makes two revolute joints, and pinning again
    // would add more.
    tap({360.0f, 640.0f});
    EXPECT_EQ(rope->getPinned(), 1);
    EXPECT_EQ(jointsOfType(rope, e_revoluteJoint), 2);
    EXPECT_TRUE(logContains("clicked"));
    step(1);
    EXPECT_EQ(last->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(last->GetAngularVelocity(), 7600.0f);
    // Compares the angle across one more step, to show that the body really turns and does not
    // just report a speed.
    const float angle = last->GetAngle();
    step(1);
    EXPECT_NE(last->GetAngle(), angle);
}

TEST_F(H1RopeTest, TouchesGoOnToTheGameBelow) {
    makeRope(10.0f);
    int seen = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touches that get past the rope, and returns false so that it claims none itself.
    listener->onTouchBegan = [&seen](engine::Touch*, engine::Event*) {
        ++seen;
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    tap({100.0f, 100.0f});
    EXPECT_EQ(seen, 1);
}

// Repeats the whole life of a rope, tap included, so that a listener or reference left behind in a
// round shows up in the counts.
TEST_F(H1RopeTest, CreatingAndDestroyingRopesLeavesNothingBehind) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const size_t listeners = dispatcher->getListenerCount();
    for (int round = 0; round < 20; ++round) {
        H1_Rope* rope = makeRope(40.0f);
        // The reference keeps the hook readable after the rope is gone, and accounts for the count
        // of 1 expected below.
        engine::RefPtr<engine::Node> hook = findAllIn<engine::Sprite>(rope).front();
        step(5);
        tap({10.0f, 10.0f});
        step(2);
        rope->removeFromParent();
        step();
        // Only this test still holds the parts once the layer is gone.
        EXPECT_EQ(runner->getReferenceCount(), 1u);
        EXPECT_EQ(hook->getReferenceCount(), 1u);
        EXPECT_EQ(hook->getParent(), nullptr);
        EXPECT_EQ(dispatcher->getListenerCount(), listeners);
        // Drops the runner so that each round starts with nothing held over.
        runner = nullptr;
    }
}

TEST_F(H1RopeTest, DemoScreenshotShowsTheRopeSwinging) {
    // H1_ROPE_SCREENSHOT names the picture to keep; otherwise it goes to the temporary folder.
    const char* wanted = std::getenv("H1_ROPE_SCREENSHOT");
    const std::string path =
        wanted ? wanted : (std::filesystem::temp_directory_path() / "h1_rope_demo.png").string();
    engine::Sprite* sea = engine::Sprite::create("h1/bg 0.png");
    sea->setPosition(360.0f, 640.0f);
    // The negative order puts the background behind the rope.
    scene()->addChild(sea, -1);
    H1_Rope* rope = makeRope(200.0f);
    // Lets the runner be dragged for 45 frames before the tap pins him, so the picture shows a
    // rope that has moved.
    step(45);
    tap({360.0f, 640.0f});
    step(20);
    EXPECT_NE(runner->getPosition(), engine::Vec2(300.0f, kRopeY));
    // Removes a picture left by an earlier run, so that the size check below can pass only on a
    // file written now.
    std::filesystem::remove(path);
    const engine::Director* director = engine::Director::getInstance();
    ASSERT_TRUE(
        engine::SdlOffscreenTarget::saveFrame(director->getDrawList(), director->getFrameViewport(), path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(rope->getPinned(), 1);
}

} // namespace
