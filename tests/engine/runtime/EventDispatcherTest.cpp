/*
 * Sends made-up touches through the event dispatcher and checks which listeners hear them, and in
 * what order. Listeners built by recorder() append "<name>.<phase>" to one shared list, events,
 * which is then compared as a whole, so an extra or missing call fails a test as much as a wrong
 * order does. nodeWith() ties such a listener to a new node in the scene. Tests with several
 * stages clear the list between them, while listeners and nodes carry over from stage to stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    /// A listener that records "<name>.<phase>" and claims when claim is true.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow) {
        // The handlers copy name and claim, since they run long after this function has returned.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            events.push_back(name + ".began");
            // The answer decides the rest of the touch: only a listener that returned true hears
            // it move, end or be cancelled.
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) {
            events.push_back(name + ".moved");
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            events.push_back(name + ".ended");
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            events.push_back(name + ".cancelled");
        };
        return listener;
    }

    // The returned pointer holds no reference of its own. A test that takes the node off its
    // parent and goes on using it keeps a RefPtr.
    Node* nodeWith(const std::string& name, bool claim, bool swallow, Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claim, swallow), node);
        return node;
    }

    std::vector<std::string> events;
};

TEST_F(EventDispatcherTest, OrderIsNegativeFixedThenDrawOrderTopDownThenPositiveFixed) {
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed+5", false, false), 5);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-1", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixed-9", false, false), -9);
    // Drawing goes backUnder (z -1), back, backChild, then front (z 10), and touches are offered
    // in reverse. The fixed listeners were added before the nodes and with +5 first, so the order
    // of adding cannot explain the result.
    Node* back = nodeWith("back", false, false, scene(), 0);
    nodeWith("front", false, false, scene(), 10);
    nodeWith("backChild", false, false, back, 0);
    nodeWith("backUnder", false, false, back, -1);
    tap({1, 1});
    // Nobody claims the touch, so everyone is asked once and no ended event follows when the
    // finger lifts.
    EXPECT_EQ(events,
              (std::vector<std::string>{"fixed-9.began", "fixed-1.began", "front.began", "backChild.began",
                                        "back.began", "backUnder.began", "fixed+5.began"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchGoesOnlyToClaimersAndSwallowingStopsIt) {
    nodeWith("low", true, false, scene(), 0);
    nodeWith("mid", false, false, scene(), 1);
    nodeWith("top", true, false, scene(), 2);
    // None of the three swallows, so all are asked. "mid" declines and is left out of the move and
    // the release.
    touchDown({1, 1});
    touchMove({2, 2});
    touchUp({2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"top.began", "mid.began", "low.began", "top.moved",
                                                "low.moved", "top.ended", "low.ended"}));

    events.clear();
    // Lies above the others and both claims and swallows, so the three listeners below are not
    // even asked.
    nodeWith("swallower", true, true, scene(), 3);
    tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"swallower.began", "swallower.ended"}));

    events.clear();
    nodeWith("passer", false, true, scene(), 4); // swallowing without claiming lets the touch on
    tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"passer.began", "swallower.began", "swallower.ended"}));
}

TEST_F(EventDispatcherTest, HiddenNodesAreAskedButPausedAndDetachedOnesAreSkipped) {
    Node* hidden = nodeWith("hidden", false, false, scene(), 0);
    hidden->setVisible(false);
    Node* paused = nodeWith("paused", false, false, scene(), 1);
    paused->pause();
    RefPtr<Node> detached = nodeWith("detached", false, false, scene(), 2);
    // Without cleanup the node keeps its listener, which is silent only while the node is outside
    // the scene.
    detached->removeFromParentAndCleanup(false);
    tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"hidden.began"}));

    events.clear();
    paused->resume();
    // Added without a z, the node keeps its old one of 2, and so is heard before "paused" at 1.
    scene()->addChild(detached);
    tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"detached.began", "paused.began", "hidden.began"}));
}

TEST_F(EventDispatcherTest, EachFingerIsFollowedByTheListenersThatClaimedIt) {
    auto* listener = recorder("a", true, true);
    auto claimLeftHalf = [this](Touch* touch, Event*) {
        events.push_back("a.began" + std::to_string(touch->getId()));
        return touch->getLocation().x < 360;
    };
    // Replaces the recorder's own handler. 360 is the middle of the 720 points of width, so finger
    // 1 at x = 100 is claimed and finger 2 at x = 600 is not; its release therefore leaves no
    // "a.ended2".
    listener->onTouchBegan = claimLeftHalf;
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        events.push_back("a.ended" + std::to_string(touch->getId()));
    };
    Node* node = Node::create();
    scene()->addChild(node);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    touchDown({100, 100}, 1);
    touchDown({600, 100}, 2);
    touchUp({600, 100}, 2);
    touchUp({100, 100}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.began1", "a.began2", "a.ended1"}));
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchTakeEffectAfterIt) {
    Node* top = Node::create();
    Node* bottom = nodeWith("bottom", true, false, scene(), 0);
    scene()->addChild(top, 5);
    auto* listener = EventListenerTouchOneByOne::create();
    EventListenerTouchOneByOne* added = nullptr;
    listener->onTouchBegan = [&](Touch*, Event*) {
        events.push_back("top.began");
        added = recorder("late", true, false);
        // Priority -1 would put this listener ahead of every node, yet it must not hear the touch
        // being handed out, nor its end, which it never claimed.
        dispatcher()->addEventListenerWithFixedPriority(added, -1);
        // "bottom" would be asked next, as "top" claims without swallowing. Its removal must hold
        // for this very touch.
        bottom->removeFromParent();
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) {
        events.push_back("top.ended");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, top);
    touchDown({1, 1});
    touchUp({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"top.began", "top.ended"}));

    events.clear();
    // Removed before the next tap, or its handler would run again and use "bottom", which has
    // already left the scene.
    dispatcher()->removeEventListener(listener);
    tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"late.began", "late.ended"}));
}

TEST_F(EventDispatcherTest, AHandlerMayCancelEveryFingerDuringADispatch) {
    // The top node takes finger 0 only and, when it lifts, ends every press (as a pause button does).
    auto* canceller = recorder("top", true, true);
    // Swallowing takes effect only together with a claim, so finger 0 stops here and finger 1
    // passes on to "below".
    canceller->onTouchBegan = [](Touch* touch, Event*) {
        return touch->getId() == 0;
    };
    canceller->onTouchEnded = [this](Touch*, Event*) {
        events.push_back("top.ended");
        // Ends finger 1 for "below" from inside the release of finger 0. "top" gets no cancelled
        // event, as its own touch is already ending.
        dispatcher()->cancelAllTouches();
    };
    Node* top = Node::create();
    scene()->addChild(top, 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(canceller, top);
    nodeWith("below", true, true, scene(), 0);

    touchDown({1, 1}, 0);
    touchDown({1, 1}, 1);
    touchUp({1, 1}, 0);
    // Finger 1 was cancelled above, so its release must reach nobody.
    touchUp({1, 1}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"below.began", "top.ended", "below.cancelled"}));
    tap({1, 1});
    EXPECT_EQ(events.back(), "top.ended") << "the next press is heard as usual";
}

TEST_F(EventDispatcherTest, NodeRemovedDuringATouchGetsNoFurtherEvents) {
    Node* node = nodeWith("gone", true, false, scene(), 0);
    // Holds the node while it has no parent, so that it can be added again.
    RefPtr<Node> keep = node;
    touchDown({1, 1});
    node->removeFromParentAndCleanup(false);
    touchMove({2, 2});
    // Coming back does not revive the claim: the node was taken out during the touch, so the
    // release is not for it.
    scene()->addChild(node);
    touchUp({2, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"gone.began"}));
}

TEST_F(EventDispatcherTest, ListenerOfADestroyedNodeIsDropped) {
    Node* node = nodeWith("doomed", true, false, scene(), 0);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    // Unlike removeFromParentAndCleanup(false) in the tests above, this removal must take the
    // listener along at once, with no frame or touch in between.
    node->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    tap({1, 1});
    EXPECT_TRUE(events.empty());
}

TEST_F(EventDispatcherTest, OddInputIsHarmless) {
    nodeWith("n", true, false, scene(), 0);
    // With no press on record for finger 3, neither its move nor its release may reach a listener.
    touchMove({5, 5}, 3); // a finger never pressed
    touchUp({5, 5}, 3);
    touchDown({-50, 99999}); // off the screen: handlers decide
    touchDown({10, 10});     // pressed again without a release: the old press is cancelled
    touchUp({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"n.began", "n.cancelled", "n.began", "n.ended"}));
}

TEST_F(EventDispatcherTest, QueuedTouchesAreDispatchedInTheNextFrame) {
    nodeWith("q", true, false, scene(), 0);
    // Both phases wait in the queue together, and the one step() below must deliver them in this
    // order.
    Director::getInstance()->queueTouch(TouchPhase::Began, 0, {1, 1});
    Director::getInstance()->queueTouch(TouchPhase::Ended, 0, {1, 1});
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"q.began", "q.ended"}));
}

TEST_F(EventDispatcherTest, TouchReportsItsLocations) {
    auto* listener = EventListenerTouchOneByOne::create();
    Vec2 start, previous, now;
    // Without this claim the move handler would not be called and the three positions would stay
    // unset.
    listener->onTouchBegan = [](Touch*, Event*) {
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event* event) {
        // Each move overwrites the three values, so the checks see the second move: pressed at (1,
        // 2), before at (3, 4), now at (5, 6).
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        now = touch->getLocation();
        EXPECT_EQ(event->getCurrentTarget(), scene());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene());
    touchDown({1, 2});
    touchMove({3, 4});
    touchMove({5, 6});
    EXPECT_EQ(start, Vec2(1, 2));
    EXPECT_EQ(previous, Vec2(3, 4));
    EXPECT_EQ(now, Vec2(5, 6));
}
