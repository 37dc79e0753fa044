/*
 * Runs actions on scene nodes in steps of 1/16 s and compares the node's state part of the way and
 * at the end. The pattern is to add a node, hand it an action with runAction, advance with
 * frames(n) and read the node back. Values part of the way are mostly compared with a small
 * tolerance, while end values must match exactly, since an action has to land on its target and
 * not merely near it. Durations such as 0.25 s are whole numbers of frames, so a test can stop
 * precisely at a half or a quarter.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/EaseSineIn.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/FlipX.h"
#include "engine/action/Hide.h"
#include "engine/action/JumpBy.h"
#include "engine/action/JumpTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Place.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/action/SkewBy.h"
#include "engine/action/SkewTo.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintTo.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/action/ActionTestFixture.h"

using namespace engine;

namespace {

class ActionEffectsTest : public ActionTest {};

TEST_F(ActionEffectsTest, EachActionEndsExactlyOnItsEndValue) {
    // make builds a fresh action for its case, and atEnd compares with exact equality, so rounding
    // errors gathered over the frames would show.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<bool(const Node&)> atEnd;
    };
    // The node starts at (3, 4), scale (2, 0.5), rotation 350, skew (10, -10), opacity 100, colour
    // (10, 20, 30); each action takes 0.3 s, which 1/16 s frames do not divide.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.3f, {-7.1f, 9.3f});
         },
         [](const Node& n) {
             return n.getPosition() == Vec2(-7.1f, 9.3f);
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.3f, 1.7f); },
         [](const Node& n) {
             return n.getScaleX() == 1.7f && n.getScaleY() == 1.7f;
         }},
        {"ScaleBy multiplies", [] { return ScaleBy::create(0.3f, 3.0f, 0.1f); },
         [](const Node& n) {
             // The expected values are written as products so that they round just as a float
             // multiplication of start and factor does.
             return n.getScaleX() == 2.0f * 3.0f && n.getScaleY() == 0.5f * 0.1f;
         }},
        {"RotateBy adds", [] { return RotateBy::create(0.3f, 90.0f); },
         [](const Node& n) {
             // 350 + 90 is kept as 440 and not wrapped to 80.
             return n.getRotation() == 440.0f;
         }},
        {"RotateTo", [] { return RotateTo::create(0.3f, 20.0f); },
         [](const Node& n) {
             // The shorter turn from 350 to 20 passes through 360 and would reach 380, but the
             // node must finish with the angle that was asked for.
             return n.getRotation() == 20.0f;
         }},
        {"SkewTo", [] { return SkewTo::create(0.3f, 1.5f, 2.5f); },
         [](const Node& n) {
             return n.getSkewX() == 1.5f && n.getSkewY() == 2.5f;
         }},
        {"SkewBy adds", [] { return SkewBy::create(0.3f, 5.0f, 5.0f); },
         [](const Node& n) {
             return n.getSkewX() == 15.0f && n.getSkewY() == -5.0f;
         }},
        {"FadeTo", [] { return FadeTo::create(0.3f, 201); },
         [](const Node& n) {
             return n.getOpacity() == 201;
         }},
        {"FadeIn", [] { return FadeIn::create(0.3f); },
         [](const Node& n) {
             return n.getOpacity() == 255;
         }},
        {"FadeOut", [] { return FadeOut::create(0.3f); },
         [](const Node& n) {
             return n.getOpacity() == 0;
         }},
        {"TintTo", [] { return TintTo::create(0.3f, 250, 128, 0); },
         [](const Node& n) {
             return n.getColor() == Color3B{250, 128, 0};
         }},
        {"EaseSineIn",
         [] {
             return EaseSineIn::create(MoveTo::create(0.3f, {100, 50}));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2(100, 50);
         }},
        {"EaseSineOut",
         [] {
             return EaseSineOut::create(MoveBy::create(0.3f, {100, 50}));
         },
         [](const Node& n) {
             // A relative move counts from the start: (3, 4) plus (100, 50).
             return n.getPosition() == Vec2(103, 54);
         }},
        {"EaseSineInOut",
         [] {
             return EaseSineInOut::create(JumpTo::create(0.3f, {100, 50}, 30, 2));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2(100, 50);
         }},
        {"EaseSineInOut of a sequence",
         [] {
             // The inner moves last 0.1 s and 0.2 s, so the easing must carry its progress across
             // the border between them. Both have to be completed: (3, 4) plus (1, 0) plus (0, 1)
             // gives (4, 5).
             return EaseSineInOut::create(
                 Sequence::create(MoveBy::create(0.1f, {1, 0}), MoveBy::create(0.2f, {0, 1})));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2(4, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode({3, 4});
        node->setScale(2.0f, 0.5f);
        node->setRotation(350.0f);
        node->setSkewX(10.0f);
        node->setSkewY(-10.0f);
        node->setOpacity(100);
        node->setColor({10, 20, 30});
        node->runAction(c.make());
        // Four frames make 0.25 s, still short of 0.3 s; the fifth reaches 0.3125 s and
        // overshoots. The extra time must not push the value past its end, and the finished action
        // must leave the node.
        frames(4);
        EXPECT_FALSE(c.atEnd(*node)) << "finished early";
        frames(1);
        EXPECT_TRUE(c.atEnd(*node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        frames(2);
        EXPECT_TRUE(c.atEnd(*node)) << "changed after the end";
    }
}

TEST_F(ActionEffectsTest, SineEasingsShapeTheProgress) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> ease;
        // The share of the way covered at half time: about 0.293 for in, 0.707 for out and 0.5 for
        // in out. The last equals the linear value, so for that case this point alone does not
        // show the easing.
        float atHalf;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {"in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1.0f - std::cos(0.5f * pi / 2)},
        {"out", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sin(0.5f * pi / 2)},
        {"in out", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         -0.5f * (std::cos(pi * 0.5f) - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.ease(MoveBy::create(0.25f, {100, 0})));
        // Two of the four frames are half the duration, where the curves are compared; the
        // remaining two must end at exactly 100 for each easing.
        frames(2);
        EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 1e-3);
        frames(2);
        EXPECT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionEffectsTest, JumpFollowsAParabolaPerHop) {
    Node* node = addNode({10, 20});
    const float height = 40;
    node->runAction(JumpBy::create(1.0f, {80, 16}, height, 2));
    // Stops at frame 15, because the landing in frame 16 is checked exactly after the loop.
    for (int frame = 1; frame < 16; ++frame) {
        frames(1);
        float t = static_cast<float>(frame) / 16.0f;
        // Progress within the current hop, from 0 up to 1. The arc 4h(1 - h) is 0 at both ends and
        // 1 in the middle: in frame 4, t is 0.25 and h is 0.5, so Y is 20 + 4 + 40 = 64.
        float inHop = t * 2 - std::floor(t * 2);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(node->getPositionX(), 10 + 80 * t, 1e-4);
        EXPECT_NEAR(node->getPositionY(), 20 + 16 * t + height * 4 * inHop * (1 - inHop), 1e-4);
    }
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(90, 36));
}

TEST_F(ActionEffectsTest, JumpPeaksAtHalfAHopAndTouchesDownBetweenHops) {
    Node* node = addNode({0, 100});
    // Start and destination have the same height, so Y shows the arc alone. Eight frames hold two
    // hops of four frames each.
    node->runAction(JumpTo::create(0.5f, {40, 100}, 25, 2));
    frames(2); // a quarter: top of the first hop
    EXPECT_NEAR(node->getPositionY(), 125, 1e-4);
    frames(2); // half: between the hops
    EXPECT_NEAR(node->getPositionY(), 100, 1e-4);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    frames(4);
    EXPECT_EQ(node->getPosition(), Vec2(40, 100));
}

TEST_F(ActionEffectsTest, OneJumpToServesJumpAfterJumpToNewDestinations) {
    Node* node = addNode({0, 100});
    // The RefPtr keeps the action alive after the node has finished with it, so the same object
    // can run again.
    RefPtr<JumpTo> jump = JumpTo::create(0.5f, {40, 100}, 25, 1);
    node->runAction(jump);
    frames(8);
    ASSERT_EQ(node->getPosition(), Vec2(40, 100));
    // The second run must start from where the node is now, (40, 100), and not from the first
    // start. Halfway to (10, 60) is (25, 80), and the arc adds 25.
    jump->setDestination({10, 60});
    node->runAction(jump);
    frames(4); // half the jump: halfway there, at the top of the arc
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 80 + 25, 1e-4);
    frames(4);
    EXPECT_EQ(node->getPosition(), Vec2(10, 60));
}

// Each action must add its own change to the current position; writing start plus progress would
// wipe out the others. After two frames X is half of 8, and Y is a quarter of 16 less the finished
// 4. In the end Y is 16 - 4 = 12. A jump of height 0 is a plain move.
TEST_F(ActionEffectsTest, ConcurrentRelativeMovesAddUp) {
    Node* node = addNode({0, 0});
    node->runAction(MoveBy::create(0.25f, {8, 0}));
    node->runAction(JumpBy::create(0.5f, {0, 16}, 0, 1));
    node->runAction(MoveBy::create(0.125f, {0, -4}));
    frames(2);
    EXPECT_EQ(node->getPosition(), Vec2(4, 4 - 4));
    frames(6);
    EXPECT_EQ(node->getPosition(), Vec2(8, 12));
}

TEST_F(ActionEffectsTest, BlinkGivesBackTheVisibilityItFound) {
    struct Case {
        bool visibleAtStart;
        bool stopHalfway;
    };
    // Covers both starting states, each with a natural end and with a stop during a hidden phase.
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visibleAtStart << " stopped " << c.stopHalfway);
        Node* node = addNode();
        node->setVisible(c.visibleAtStart);
        Action* blink = node->runAction(Blink::create(0.5f, 2)); // each blink 0.25 s: hidden, then shown
        // The samples fall at 1/16, 3/16 and 5/16 s, away from the switches at each eighth of a
        // second, so they do not depend on which side of a switch counts as hidden.
        frames(1);
        EXPECT_FALSE(node->isVisible());
        frames(2);
        EXPECT_TRUE(node->isVisible());
        frames(2);
        EXPECT_FALSE(node->isVisible());
        if (c.stopHalfway) {
            // The node is hidden at this point, so a stop that merely left things as they are
            // would lose a node that started visible.
            node->stopAction(blink);
        } else {
            frames(3);
        }
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEffectsTest, InstantsApplyTheirChange) {
    auto* sprite = Sprite::create();
    scene()->addChild(sprite);
    sprite->setVisible(false);
    // Instant actions take no time, so the whole sequence must be done within one frame.
    sprite->runAction(Sequence::create(Show::create(), Place::create({7, 8}), FlipX::create(true)));
    frames(1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 8));
    EXPECT_TRUE(sprite->isFlippedX());

    sprite->runAction(Sequence::create(Hide::create(), FlipX::create(false)));
    frames(1);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->isFlippedX());
}

TEST_F(ActionEffectsTest, RotateToTurnsTheShortWayRound) {
    Node* node = addNode();
    node->setRotation(350);
    node->runAction(RotateTo::create(0.25f, 10));
    frames(2);
    // Turning from 350 by 20 degrees passes 360 halfway; the long way back would give 180 here.
    // The end is stored as 10, not 370.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    frames(2);
    EXPECT_EQ(node->getRotation(), 10);
}

TEST_F(ActionEffectsTest, CloneRunsTheSameActionOnAnotherNode) {
    Node* first = addNode();
    Node* second = addNode({100, 0});
    auto* shake = RepeatForever::create(
        Sequence::create(MoveBy::create(0.125f, {5, 0}), MoveBy::create(0.125f, {-5, 0})));
    shake->setTag(7);
    first->runAction(shake);
    frames(1);
    // The original is already one frame into its run. The clone must start from its own beginning:
    // after one more frame the first node has moved the full 5, the second only 2.5 from 100.
    second->runAction(shake->clone());
    frames(1);
    EXPECT_EQ(first->getPositionX(), 5);
    EXPECT_EQ(second->getPositionX(), 102.5f);
    // The clone keeps the tag but must be an object of its own, since the two run on different
    // nodes with separate progress.
    ASSERT_NE(second->getActionByTag(7), nullptr);
    EXPECT_NE(second->getActionByTag(7), shake);
}

} // namespace
