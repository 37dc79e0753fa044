/*
 * Tests how actions are stepped, finished, paused and dropped when a frame runs, including
 * call-backs that change nodes or actions while the update is still going through them. Most tests
 * put actions on nodes of the running scene, advance whole frames and compare positions with exact
 * numbers. Two tests run each action twice, once through the manager and once through stepByHand,
 * and compare the two nodes bit for bit after each frame. The last one drives a manager of its own
 * and counts allocations.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineIn.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/JumpBy.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/SkewBy.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintTo.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/action/ActionTestFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

class ActionManagerTest : public ActionTest {};

/// What the ActionManager does with its actions, done by hand: each starts on its first step, and
/// is stopped and dropped once done.
void stepByHand(std::vector<RefPtr<Action>>& actions, Node* target, float dt) {
    for (RefPtr<Action>& action : actions) {
        // A finished action leaves a null slot rather than being erased, which keeps the order of
        // the others and lets the loop go on.
        if (!action) {
            continue;
        }
        // Starting is put off until the first step, so an action takes its start values from the
        // node as it is in that frame, after the actions before it have stepped.
        if (!action->isStarted()) {
            action->startWithTarget(target);
        }
        action->step(dt);
        if (action->isDone()) {
            action->stop();
            action = nullptr;
        }
    }
}

// For actions that have not ended by the end of a case, such as a RepeatForever. Finished ones are
// null by then, and ones never started have nothing to stop.
void stopByHand(std::vector<RefPtr<Action>>& actions) {
    for (RefPtr<Action>& action : actions) {
        if (action && action->isStarted()) {
            action->stop();
        }
    }
}

/// What the actions can change on a node, bit for bit (a -0 differs from a 0).
std::vector<uint32_t> stateOf(const Node* node) {
    std::vector<uint32_t> state;
    for (float value : {node->getPositionX(), node->getPositionY(), node->getRotation(), node->getScaleX(),
                        node->getScaleY(), node->getSkewX(), node->getSkewY()}) {
        // Comparing bits also lets a NaN equal an identical NaN, which a float comparison would
        // report as a difference.
        state.push_back(std::bit_cast<uint32_t>(value));
    }
    const Color3B& color = node->getColor();
    // One word holds all four channels, opacity in the top byte: opacity 255 with colour 10, 200,
    // 30 gives 0xFF0AC81E.
    state.push_back(static_cast<uint32_t>(node->getOpacity() << 24 | color.r << 16 | color.g << 8 | color.b));
    state.push_back(node->isVisible() ? 1 : 0);
    return state;
}

TEST_F(ActionManagerTest, CallbackThatRemovesItsOwnNodeEndsTheSequenceSafely) {
    struct Case {
        const char* name;
        // Builds the middle step of the sequence for a given node, since two of the three ways
        // need the node in their call-back.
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
        // Each case needs a fresh node, because the one before it has been taken out of the scene
        // or had its actions stopped.
        Node* node = addNode();
        int after = 0;
        node->runAction(Sequence::create(MoveBy::create(0.0625f, {1, 0}), c.removal(node),
                                         CallFunc::create([&after] { ++after; })));
        // The move takes one frame of 1/16 s. The other two give the last call-back time to run if
        // the sequence wrongly went on.
        frames(3);
        EXPECT_EQ(after, 0);
    }
}

TEST_F(ActionManagerTest, NodeWhoseLastReferenceGoesDuringItsOwnActionIsNotUsedAfterwards) {
    // Out of the scene but running, and held by nothing but holder once the pool has drained.
    RefPtr<Node> holder = Node::create();
    holder->resume();
    // Node::create leaves a reference in the autorelease pool. This frame drains it, so that
    // holder has the only one left.
    frames(1);
    int calls = 0;
    // The lambda captures holder by reference, so clearing it drops the node in the middle of the
    // step of its own sequence. The move behind it would write to the node if the sequence carried
    // on.
    holder->runAction(Sequence::create(CallFunc::create([&] {
                                           ++calls;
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
    // Runs ahead of second's action because it was added first, so one call-back both stops an
    // action still to come in this update and adds two new ones.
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
    // 16 points in 0.25 s are 4 frames of 4 points, so one step after the start each node stands
    // at 4.
    EXPECT_EQ(third->getPositionY(), 4);
    EXPECT_EQ(first->getPositionX(), 4);
}

TEST_F(ActionManagerTest, CallbackMayRemoveANodeWhoseActionsComeLaterInTheFrame) {
    Node* first = addNode();
    Node* second = addNode();
    int secondCalls = 0;
    // Here the later node leaves the scene altogether instead of only having its actions stopped.
    // Its repeating call-back must not run even once, in this frame or the next.
    first->runAction(CallFunc::create([second] { second->removeFromParent(); }));
    second->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++secondCalls; }))));
    frames(2);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(ActionManagerTest, PausedTargetKeepsItsProgressUntilResumed) {
    Node* node = addNode();
    Node* other = addNode();
    // 16 points in 0.5 s are 8 frames of 2 points each.
    node->runAction(MoveBy::create(0.5f, {16, 0}));
    other->runAction(MoveBy::create(0.5f, {16, 0}));
    frames(2);
    node->pause();
    frames(3);
    // Two steps were made before the pause, so node stays at 4, while other has had five and is at
    // 10.
    EXPECT_EQ(node->getPositionX(), 4);
    EXPECT_EQ(other->getPositionX(), 10);
    node->resume();
    frames(1);
    EXPECT_EQ(node->getPositionX(), 6);
    frames(5);
    // 2 + 1 + 5 steps make the full 8, so the three paused frames delayed the move without
    // shortening it or making it jump.
    EXPECT_EQ(node->getPositionX(), 16);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // Held here because a node without a parent would otherwise go when the first frame drains the
    // pool.
    RefPtr<Node> node = Node::create();
    node->runAction(MoveBy::create(0.25f, {8, 0}));
    frames(2);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    frames(1);
    // One step of 8 points in 4 frames. Had the waiting frames counted, the node would be at 6.
    EXPECT_EQ(node->getPositionX(), 2);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Node* node = addNode();
    Node* other = addNode();
    Action* slow = node->runAction(MoveBy::create(1.0f, {16, 0}));
    slow->setTag(3);
    Action* delay = node->runAction(DelayTime::create(1.0f));
    delay->setTag(4);
    // The same tag on another node, to show that finding and stopping by tag stay within one node.
    other->runAction(DelayTime::create(1.0f))->setTag(3);

    EXPECT_EQ(node->getActionByTag(3), slow);
    EXPECT_EQ(node->getActionByTag(4), delay);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(other->getActionByTag(3), nullptr);
    frames(2);
    // The move was stopped before its first frame, so the node never left its place.
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionManagerTest, ActionsStepInTheOrderTheyWereStarted) {
    std::vector<std::string> order;
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(CallFunc::create([&] { order.push_back("b1"); }));
    a->runAction(CallFunc::create([&] { order.push_back("a1"); }));
    b->runAction(CallFunc::create([&] { order.push_back("b2"); }));
    frames(1);
    // The order is that of starting across all nodes. Going node by node would give b1, b2, a1.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a1", "b2"}));
}

TEST_F(ActionManagerTest, FinishedActionCanRunAgain) {
    Node* node = addNode();
    // Held by the test, since the manager drops an action once it is done and this one is to be
    // run again.
    RefPtr<Action> move = MoveBy::create(0.0625f, {3, 0});
    node->runAction(move);
    frames(1);
    // Stopping clears the target, which leaves the action free to be given to a node again.
    EXPECT_EQ(move->getTarget(), nullptr);
    node->runAction(move);
    frames(1);
    // The second run starts from where the first one ended: 3 + 3.
    EXPECT_EQ(node->getPositionX(), 6);
}

// Most updates step only the leaves an action comes down to; every update must still do exactly
// what stepping the whole action does, boundaries, call-backs and leftover time included.
TEST_F(ActionManagerTest, UpdatesDoExactlyWhatStepsOfTheWholeActionDo) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        // Whether the case is expected to log anything. Without this check, two empty logs would
        // match even if no call-back ever ran.
        bool callsBack;
        // The actions of one node, in the order they run; call-backs note into log.
        std::function<std::vector<Action*>(Log& log)> make;
    };
    const Case cases[] = {
        {"a shake", false,
         [](Log&) {
             // One round lasts 0.4 s, so the uneven frames below often end in the middle of one
             // move and must carry the rest into the next.
             return std::vector<Action*>{RepeatForever::create(
                 Sequence::create(MoveBy::create(0.2f, {5, 0}), MoveBy::create(0.2f, {-5, 0})))};
         }},
        {"a move while turning", false,
         [](Log&) {
             // Both branches last 2 s: the two moves one after the other, and the turn beside
             // them.
             return std::vector<Action*>{RepeatForever::create(Spawn::create(
                 Sequence::create(MoveBy::create(1.0f, {0, 30}), MoveBy::create(1.0f, {0, -30})),
                 RotateBy::create(2.0f, 360)))};
         }},
        {"parts of unequal length in a spawn", true,
         [](Log& log) {
             // The branches end at 0.3, 0.7 and 0.1 s, so "spawned" comes early and "after" only
             // when the longest branch, the turn, is over.
             return std::vector<Action*>{Sequence::create(
                 Spawn::create(MoveTo::create(0.3f, {40, 10}), RotateTo::create(0.7f, 200),
                               Sequence::create(DelayTime::create(0.1f),
                                                CallFunc::create([&log] { log.push_back("spawned"); }))),
                 CallFunc::create([&log] { log.push_back("after"); }))};
         }},
        {"rounds of a repeat with a call-back", true,
         [](Log& log) {
             // A round is 0.25 s of jumping, the call-back and 0.15 s of blinking. Four rounds
             // take 1.6 s and log "landed" four times.
             return std::vector<Action*>{
                 Repeat::create(Sequence::create(JumpBy::create(0.25f, {10, 0}, 8, 2),
                                                 CallFunc::create([&log] { log.push_back("landed"); }),
                                                 Blink::create(0.15f, 3)),
                                4)};
         }},
        {"eased leaves and an eased sequence", true,
         [](Log& log) {
             // The second action eases the sequence as a whole, so the boundary with its
             // call-back, 0.2 s into 0.5 s, is reached through eased time and not simply after 0.2
             // s of frames.
             return std::vector<Action*>{
                 EaseSineInOut::create(MoveBy::create(0.6f, {-12, 7})),
                 EaseSineIn::create(Sequence::create(ScaleTo::create(0.2f, 2, 0.5f),
                                                     CallFunc::create([&log] { log.push_back("scaled"); }),
                                                     SkewBy::create(0.3f, 10, -5)))};
         }},
        {"more leaves than the quick step holds", false,
         [](Log&) {
             // Five leaves with five different lengths, from 0.2 to 0.6 s, so they drop out one
             // after another.
             return std::vector<Action*>{Spawn::create(
                 ScaleTo::create(0.5f, 3), FadeTo::create(0.4f, 20), TintTo::create(0.3f, 10, 200, 30),
                 SkewBy::create(0.6f, 5, 5), RotateBy::create(0.2f, -90))};
         }},
        {"two moves of one node at once", false,
         [](Log&) {
             // Both actions write the position of the same node in each frame, so neither may
             // overwrite what the other has added.
             return std::vector<Action*>{MoveBy::create(0.5f, {20, 0}),
                                         RepeatForever::create(Sequence::create(
                                             MoveBy::create(0.1f, {0, 3}), MoveBy::create(0.1f, {0, -3})))};
         }},
    };
    // Frame lengths that end parts at every point of a frame, a frame of no time and the longest
    // the Director passes on.
    const float dts[] = {1.0f / 60, 1.0f / 30, 0.05f, 0.0f, 0.013f, 0.09f, 1.0f / 60, 0.07f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log managed;
        Log stepped;
        // Both nodes start at the same place, away from the origin, so an action that forgot its
        // start position would show.
        Node* byManager = addNode({3, 4});
        Node* byHand = addNode({3, 4});
        // make is called once for each side, because an action object carries its own progress and
        // target and cannot serve two nodes.
        for (Action* action : c.make(managed)) {
            byManager->runAction(action);
        }
        // The hand-run actions have no manager to keep them, and the first frame drains the pool,
        // so they are held here.
        std::vector<RefPtr<Action>> own;
        for (Action* action : c.make(stepped)) {
            own.emplace_back(action);
        }
        // The eight lengths add up to about 0.29 s, so 240 frames go through them 30 times and
        // cover about 8.7 s, some 21 rounds of the shake.
        for (int frame = 0; frame < 240; ++frame) {
            const float dt = dts[frame % std::size(dts)];
            frames(1, dt);
            stepByHand(own, byHand, dt);
            // Stops at the first frame that differs, before later frames pile further differences
            // on top of it.
            ASSERT_EQ(stateOf(byManager), stateOf(byHand)) << "frame " << frame;
            ASSERT_EQ(managed, stepped) << "frame " << frame;
        }
        EXPECT_EQ(!managed.empty(), c.callsBack);
        // The call-backs refer to the logs of this round of the loop, so whatever still runs must
        // end before the logs go.
        byManager->stopAllActions();
        stopByHand(own);
    }
}

/// A node whose opacity setter runs game code, as a game's own node may.
class WatchedNode : public Node {
public:
    static WatchedNode* create() {
        auto* node = new WatchedNode();
        return autoreleasedIf(node, node->init());
    }
    void setOpacity(uint8_t value) override {
        // The value is stored before the call, so the game code sees the node with its new
        // opacity.
        Node::setOpacity(value);
        // Calling an empty std::function throws, so a node without a watcher has to skip it.
        if (onOpacity) {
            onOpacity(value);
        }
    }

    // Gets each opacity as it is set. It may stop the very action whose step is setting it.
    std::function<void(uint8_t)> onOpacity;
};

TEST_F(ActionManagerTest, SetterThatAStepReachesMayStopTheActionOrStartManyMore) {
    struct Case {
        const char* name;
        // What the managed node's setter does once the fade passes half way.
        std::function<void(Node* self, Node* spare)> react;
        // Whether react ends the node's own actions, in which case the hand-run side has to stop
        // at the same point.
        bool stops;
    };
    const Case cases[] = {
        {"stops its node's actions", [](Node* self, Node*) { self->stopAllActions(); }, true},
        // More than the manager has room for, so its list moves during the step.
        {"starts many actions",
         [](Node*, Node* spare) {
             for (int i = 0; i < 600; ++i) {
                 spare->runAction(DelayTime::create(1.0f));
             }
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [] {
            // The fade is listed first, with the move and the turn behind it, so the setter runs
            // while the rest of the step is still to be done. What happens to the other two then
            // shows in the compared state.
            return Spawn::create(FadeTo::create(1.0f, 0), MoveBy::create(1.0f, {90, 0}),
                                 RotateBy::create(1.0f, 45));
        };
        Node* spare = addNode();
        WatchedNode* byManager = WatchedNode::create();
        WatchedNode* byHand = WatchedNode::create();
        scene()->addChild(byManager);
        scene()->addChild(byHand);
        bool reacted = false;
        byManager->onOpacity = [&](uint8_t opacity) {
            // Opacity goes from 255 to 0 in 60 frames and falls below 128 about half way. The flag
            // is needed because the setter is reached in every later frame too.
            if (opacity < 128 && !reacted) {
                reacted = true;
                c.react(byManager, spare);
            }
        };
        std::vector<RefPtr<Action>> own{make()};
        bool handReacted = false;
        byHand->onOpacity = [&](uint8_t opacity) {
            // Mirrors only the stopping case. Actions started on the spare node change nothing
            // that is compared here.
            if (opacity < 128 && !handReacted && c.stops) {
                handReacted = true;
                own[0]->stop();
            }
        };
        byManager->runAction(make());
        // 70 frames are about 1.17 s, past the end of the 1 s actions, so no action is left on the
        // node in either case.
        for (int frame = 0; frame < 70; ++frame) {
            frames(1, 1.0f / 60);
            // After the stop the action no longer counts as started, so another stepByHand would
            // start it afresh and fade the node again.
            if (!handReacted || !c.stops) {
                stepByHand(own, byHand, 1.0f / 60);
            }
            ASSERT_EQ(stateOf(byManager), stateOf(byHand)) << "frame " << frame;
        }
        EXPECT_TRUE(reacted);
        EXPECT_EQ(byManager->getNumberOfRunningActions(), 0u);
        // The delays started half way still have time to run, and must not reach into the next
        // case.
        spare->stopAllActions();
        stopByHand(own);
    }
}

TEST_F(ActionManagerTest, SteadyStateFramesAllocateNothing) {
    // A manager of its own, updated directly, keeps the rest of a Director frame out of the count.
    ActionManager manager;
    std::vector<RefPtr<Node>> nodes;
    for (int i = 0; i < 50; ++i) {
        RefPtr<Node> node = Node::create();
        manager.addAction(RepeatForever::create(
                              Sequence::create(MoveBy::create(0.2f, {5, 0}), MoveBy::create(0.2f, {-5, 0}))),
                          node.get(), false);
        // These nodes are in no scene, so this list is what keeps them alive while the manager
        // steps them.
        nodes.push_back(node);
    }
    // The first update starts the actions, and anything allocated for that must come before the
    // count begins.
    manager.update(kDt);
    long before = AllocationCounter::total();
    // 200 frames are 12.5 s, about 31 rounds of 0.4 s, so the ends of moves and of rounds are
    // covered as well as the plain steps.
    for (int frame = 0; frame < 200; ++frame) {
        manager.update(kDt);
    }
    EXPECT_EQ(AllocationCounter::total() - before, 0);
    // nodes is declared after manager and so is destroyed first. Removing the actions here drops
    // them while their targets are still alive.
    manager.removeAllActions();
}

} // namespace
