/*
 * Runs actions on nodes for whole frames and checks how the manager copes when a callback changes
 * nodes or actions in the middle of an update, and also pausing, tags, step order and reuse. Most
 * tests follow one path: addNode puts a node in the scene, runAction queues work that does not
 * step yet, frames advances the clock, and positions or counters are read back. Frames last 1/16
 * s, so the expected positions are exact. The last test drives an ActionManager of its own by hand
 * instead of going through the scene.
 */
#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/action/ActionTestFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

class ActionManagerTest : public ActionTest {};

TEST_F(ActionManagerTest, CallbackThatRemovesItsOwnNodeEndsTheSequenceSafely) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(Node*)> removal;
    };
    const Case cases[] = {
        {"remove from parent",
         [](Node* node) {
             return CallFunc::create([node] { node->removeFromParent(); });
         }},
        {"remove self",
         [](Node*) {
             return RemoveSelf::create();
         }},
        {"stop all actions",
         [](Node* node) {
             return CallFunc::create([node] { node->stopAllActions(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each case, since an earlier case may have taken its node out of the
        // scene.
        Node* node = addNode();
        int after = 0;
        // The removal sits between a move of exactly one frame and a counter, so it fires while
        // the sequence still has a step to come. The counter stays 0 only if the sequence gives up
        // right there.
        node->runAction(Sequence::create(MoveBy::create(0.0625f, {1, 0}), c.removal(node),
                                         CallFunc::create([&after] { ++after; })));
        frames(3);
        EXPECT_EQ(after, 0);
    }
}

TEST_F(ActionManagerTest, NodeWhoseLastReferenceGoesDuringItsOwnActionIsNotUsedAfterwards) {
    // Out of the scene but running, and held by nothing but holder once the pool has drained.
    RefPtr<Node> holder = Node::create();
    holder->resume();
    // This frame has to come before runAction: until the pool drains, the reference from create()
    // would keep the node alive when holder is cleared.
    frames(1);
    int calls = 0;
    holder->runAction(Sequence::create(CallFunc::create([&] {
                                           ++calls;
                                           // holder is captured by reference, so this drops the
                                           // node's last reference while its own sequence is still
                                           // being stepped, with a MoveBy for that node still
                                           // queued behind.
                                           holder = nullptr;
                                       }),
                                       MoveBy::create(1.0f, {5, 0})));
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder.get(), nullptr);
}

TEST_F(ActionManagerTest, CallbackMayStopOtherNodesAndStartNewActions) {
    Node* first = addNode();
    Node* second = addNode();
    Node* third = addNode();
    // One callback covers three changes during an update: stopping a node whose turn is still to
    // come, starting an action on another node, and starting one on the node being stepped.
    first->runAction(Sequence::create(CallFunc::create([&] {
        second->stopAllActions();
        third->runAction(MoveBy::create(0.25f, {0, 16}));
        first->runAction(MoveBy::create(0.25f, {16, 0}));
    })));
    // Later in the list, so stopped before its first step.
    second->runAction(MoveBy::create(1.0f, {16, 0}));
    frames(1);
    EXPECT_EQ(second->getPositionX(), 0);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    // Started during the update: the first step is in the next one.
    EXPECT_EQ(third->getPosition(), Vec2::ZERO);
    EXPECT_EQ(first->getPosition(), Vec2::ZERO);
    frames(1);
    // One step of 0.0625 s out of 0.25 s is a quarter of 16, so both moves stand at 4.
    EXPECT_EQ(third->getPositionY(), 4);
    EXPECT_EQ(first->getPositionX(), 4);
}

TEST_F(ActionManagerTest, CallbackMayRemoveANodeWhoseActionsComeLaterInTheFrame) {
    Node* first = addNode();
    Node* second = addNode();
    int secondCalls = 0;
    first->runAction(CallFunc::create([second] { second->removeFromParent(); }));
    // Started after first's action, so its turn comes after the removal in the same frame and its
    // callback must not fire even once.
    second->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++secondCalls; }))));
    frames(2);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsProgressUntilResumed) {
    Node* node = addNode();
    Node* other = addNode();
    node->runAction(MoveBy::create(0.5f, {16, 0}));
    other->runAction(MoveBy::create(0.5f, {16, 0}));
    frames(2);
    node->pause();
    frames(3);
    // 16 units over 0.5 s is 2 per frame. node had two frames before the pause and stands at 4;
    // other had all five and stands at 10.
    EXPECT_EQ(node->getPositionX(), 4);
    EXPECT_EQ(other->getPositionX(), 10);
    node->resume();
    frames(1);
    // Going from 4 to 6 shows that the three paused frames were not made up for; five more frames
    // bring it to 16.
    EXPECT_EQ(node->getPositionX(), 6);
    frames(5);
    EXPECT_EQ(node->getPositionX(), 16);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // No parent holds the node yet, so the RefPtr must keep it alive across the frames before
    // addChild.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.25f, {8, 0}));
    frames(2);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    frames(1);
    // One frame of four gives 8 / 4 = 2: the two frames spent waiting did not count towards the
    // move.
    EXPECT_EQ(node->getPositionX(), 2);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Node* other = addNode();
    Action* slow = node->runAction(MoveBy::create(1.0f, {16, 0}));
    slow->setTag(3);
    Action* delay = node->runAction(DelayTime::create(1.0f));
    delay->setTag(4);
    // Same tag as slow but on another node: lookup and stopping by tag must stay within one node.
    other->runAction(DelayTime::create(1.0f))->setTag(3);

    EXPECT_EQ(node->getActionByTag(3), slow);
    EXPECT_EQ(node->getActionByTag(4), delay);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(other->getActionByTag(3), nullptr);
    // Had the stopped move still been stepping, two frames would have put x at 2.
    frames(2);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionManagerTest, ActionsStepInTheOrderTheyWereStarted) {
    std::vector<std::string> order;
    Node* a = addNode();
    Node* b = addNode();
    // The starts alternate between nodes, so stepping node by node would give b1, b2, a1 and fail.
    b->runAction(CallFunc::create([&] { order.push_back("b1"); }));
    a->runAction(CallFunc::create([&] { order.push_back("a1"); }));
    b->runAction(CallFunc::create([&] { order.push_back("b2"); }));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "b2"}));
}

TEST_F(ActionManagerTest, FinishedActionCanRunAgain) {
    Node* node = addNode();
    // The RefPtr keeps the action alive after its first run ends, so the same object can be
    // started again.
    RefPtr<Action> move = MoveBy::create(0.0625f, {3, 0});
    node->runAction(move);
    frames(1);
    EXPECT_EQ(move->getTarget(), nullptr);
    node->runAction(move);
    frames(1);
    // The second run moves on from where the first one ended: 3 + 3 = 6.
    EXPECT_EQ(node->getPositionX(), 6);
}

TEST_F(ActionManagerTest, SteadyStateFramesAllocateNothing) {
    ActionManager manager;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 50; ++i) {
        RefPtr<Node> node = Node::create();
        manager.addAction(RepeatForever::create(
                              Sequence::create(MoveBy::create(0.2f, {5, 0}), MoveBy::create(0.2f, {-5, 0}))),
                          node, false);
        nodes.push_back(node);
    }
    // One update outside the measurement, so that allocations made only on the first step are not
    // counted.
    manager.update(kDt);
    long before = AllocationCounter::total();
    // 200 frames are 12.5 s, about 31 rounds of 0.4 s, so restarting sequences and repeats is
    // measured as well as plain stepping.
    for (int frame = 0; frame < 200; ++frame) {
        manager.update(kDt);
    }
    EXPECT_EQ(AllocationCounter::total() - before, 0);
    // nodes was declared after manager and is destroyed before it, so the actions are dropped
    // while their targets are still held.
    manager.removeAllActions();
}

} // namespace
