/*
 * Runs actions on nodes over counted frames and checks when they start, wait, stop and let their
 * node go. Actions advance only while their node is in the scene and not paused, and removal with
 * clean-up ends them. Tracked raises a counter owned by the fixture when it is built and lowers it
 * when it is destroyed, which lets a test see that a removed node has really died.
 */
#include <gtest/gtest.h>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

/// Counts the live instances, to see a node die.
class Tracked : public Node {
public:
    static Tracked* create(int* alive) {
        auto* node = new Tracked(alive);
        return autoreleasedIf(node, node->init());
    }

protected:
    explicit Tracked(int* counter) : alive(counter) { ++*counter; }
    ~Tracked() override { --*alive; }

private:
    int* alive;
};

} // namespace

class NodeActionsTest : public EngineFixture {
protected:
    // A fixture member and not a local, so it still exists if TearDown destroys a tracked node.
    int alive = 0;
};

TEST_F(NodeActionsTest, ActionStartsOnTheNextFrameAndPausesWithTheNode) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    EXPECT_EQ(node->getPosition(), Vec2::ZERO) << "runAction executes nothing at once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 30 frames of 1/60 second are half of the one-second move, hence 30 of 60 units.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->pause();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    step(31); // one frame to spare: sixty sums of 1/60 may fall a hair short of 1
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, ActionOfANodeOutsideTheSceneWaitsUntilItEnters) {
    // The RefPtr keeps the node alive over the frames it spends outside the scene, where no parent
    // holds it.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    step(60);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    scene()->addChild(node);
    // The full half second is still to run: none of the 60 frames spent outside the scene counted.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(NodeActionsTest, NodeRemovedFromItsOwnActionCallbackDiesSafely) {
    Tracked* node = Tracked::create(&alive);
    scene()->addChild(node);
    int after = 0;
    // The delay takes about six frames, so the removal happens well within the ten stepped below.
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([&after] { ++after; })));
    step(10);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(after, 0) << "clean-up stopped the rest of the sequence";
    // Further frames run after the node has died, to show that no action still reaches for it.
    step(5);
}

TEST_F(NodeActionsTest, LastReferenceReleasedWhileItsActionRunsLeavesNothingBehind) {
    RefPtr<Tracked> node = Tracked::create(&alive);
    step(); // the autorelease pool lets go; the RefPtr holds the only reference
    scene()->addChild(node);
    node->runAction(MoveBy::create(5.0f, {100, 0}));
    step(10);
    node->removeFromParentAndCleanup(false); // actions kept, paused
    node = nullptr;
    step(10);
    EXPECT_EQ(alive, 0) << "nothing keeps a detached node alive for its paused action";
}

TEST_F(NodeActionsTest, CleanupStopsActionsOfTheWholeSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    child->runAction(MoveBy::create(1.0f, {10, 0}));
    parent->runAction(MoveBy::create(1.0f, {10, 0}));
    // Keeps the parent, and through it the child, readable after the removal.
    RefPtr<Node> held = parent;
    parent->removeFromParent();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}
