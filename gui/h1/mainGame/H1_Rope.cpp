/*
 * Simulates a chain of Box2D bodies and copies their positions onto scene nodes. Building the
 * layer creates a static anchor, then links running left from it, each tied to the one before by a
 * maximum-length joint. Each body carries its node's address as user data, which is how the frame
 * update knows what to move. The update steps the world, places the nodes, then sets the last
 * link's velocity for the next step. A touch switches that velocity from drag to spin through the
 * `pinned` flag.
 */
#include "gui/h1/mainGame/H1_Rope.h"

#include <cassert>
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "gui/base/TouchListeners.h"
#include "gui/h1/mainGame/H1_Character.h"
#include "gui/h1/mainGame/H1_Constants.h"

namespace {

constexpr int kLogSiteClicked = 701;

b2Vec2 toBox2d(const engine::Vec2& point) {
    return {point.x, point.y};
}

// Taking a Node pointer matters: a sprite or runner is converted to its Node base before becoming
// an integer, so nodeOf can cast back to exactly that type.
uintptr_t userDataOf(engine::Node* node) {
    return reinterpret_cast<uintptr_t>(node);
}

engine::Node* nodeOf(b2Body* body) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps the user data as an integer; userDataOf made it
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

/// Box2D 2.4 has no rope joint. A distance joint with a minimum length of 0, a maximum length and
/// no spring is what the rope joint of older versions was: the bodies may come closer than
/// maxLength but never part further. The anchors are the bodies' centres.
b2Joint* createRope(b2World& world, b2Body* a, b2Body* b, float maxLength) {
    b2DistanceJointDef rope;
    rope.bodyA = a;
    rope.bodyB = b;
    rope.collideConnected = true;
    rope.localAnchorA = a->GetLocalPoint(a->GetPosition());
    rope.localAnchorB = b->GetLocalPoint(b->GetPosition());
    // With zero stiffness this rest length pulls on nothing; only the two limits below act.
    rope.length = maxLength;
    rope.minLength = 0.0f;
    rope.maxLength = maxLength;
    rope.stiffness = 0.0f;
    rope.damping = 0.0f;
    return world.CreateJoint(&rope);
}

} // namespace

H1_Rope* H1_Rope::create(engine::Sprite* anchor, H1_Character* runner) {
    auto* rope = new H1_Rope();
    return engine::autoreleasedIf(rope, rope->init(anchor, runner));
}

H1_Rope::~H1_Rope() {
    removeTouchListener();
}

void H1_Rope::cleanup() {
    removeTouchListener();
    engine::Layer::cleanup();
}

// Runs from both cleanup and the destructor, so a layer destroyed without a cleanup is covered
// too. Clearing the pointer makes the second call do nothing.
void H1_Rope::removeTouchListener() {
    if (touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
        touchListener = nullptr;
    }
}

bool H1_Rope::init(engine::Sprite* anchor, H1_Character* runnerNode) {
    assert(anchor && runnerNode && "H1_Rope needs an anchor sprite and a runner");
    engine::Layer::init();
    runner = runnerNode;

    // There is no gravity: movement comes from the links' starting velocity, the joints and the
    // velocity update gives the last link.
    physicsWorld = std::make_unique<b2World>(b2Vec2(0.0f, -0.0f));
    pinned = 0;

    b2BodyDef anchorDef;
    anchorDef.type = b2_staticBody;
    anchorDef.position = toBox2d(anchor->getPosition());
    engine::Sprite* hook = engine::Sprite::create("h1/ChuChiNhuoc.png");
    addChild(hook);
    anchorDef.userData.pointer = userDataOf(hook);
    anchorBody = physicsWorld->CreateBody(&anchorDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(1.0f, 0.0f), b2Vec2(1.0f, 0.0f));
    b2FixtureDef anchorFixture;
    anchorFixture.shape = &edge;
    anchorFixture.density = 0.0f;
    anchorBody->CreateFixture(&anchorFixture);
    ropeY = anchorBody->GetPosition().y;

    b2FixtureDef linkFixture;
    linkFixture.density = h1::kLinkDensity;
    linkFixture.friction = 0.0f;
    linkFixture.restitution = 0.0f;
    linkFixture.filter.categoryBits = h1::kLinkCategory;
    linkFixture.filter.maskBits = h1::kLinkMask;

    const float anchorX = anchor->getPositionX();
    // The two positions are subtracted directly, so anchor and runner must share one coordinate
    // space. The fraction is cut off: an anchor at 300 and a runner at 100.5 give 199 links. A
    // runner less than one point left of the anchor, or to its right, gives none, and lastLink
    // stays null.
    const int n = static_cast<int>(anchorX - runner->getPositionX());

    engine::SpriteBatchNode* dots = engine::SpriteBatchNode::create("h1/dot.png", h1::kDotBatchCapacity);
    addChild(dots);

    b2Body* previous = anchorBody;
    for (int i = 0; i < n; ++i) {
        b2BodyDef linkDef;
        linkDef.type = b2_dynamicBody;
        // Link 0 sits on the anchor itself and each later one a point further left, so 199 links
        // from 300 end at 102.
        linkDef.position.Set(anchorX - static_cast<float>(i), ropeY);
        linkDef.linearDamping = h1::kLinkDamping;
        linkDef.linearVelocity.Set(0.0f, h1::kLinkStartFall);

        b2PolygonShape box;
        const bool last = i == n - 1;
        if (last) {
            box.SetAsBox(h1::kRunnerHalfBox, h1::kRunnerHalfBox);
            linkDef.position.Set(anchorX - static_cast<float>(i), ropeY + runner->getCharSize().height / 2);
            linkDef.userData.pointer = userDataOf(runner.get());
        } else {
            engine::Sprite* dot = engine::Sprite::create("h1/dot.png");
            dot->setScale(h1::kDotScale);
            dots->addChild(dot, h1::kDotZ);
            const engine::Size size = dot->getContentSize();
            box.SetAsBox(size.height / 2 / h1::kDotPointsPerUnit, size.width / 2 / h1::kDotPointsPerUnit);
            linkDef.userData.pointer = userDataOf(dot);
            // On a rope with fewer links than this offset no index matches, and markedDot stays
            // null.
            if (i == n - h1::kMarkedDotFromEnd) {
                markedDot = dot;
            }
        }

        b2Body* link = physicsWorld->CreateBody(&linkDef);
        linkFixture.shape = &box;
        // Box2D clones the shape here, so `box` may go out of scope at the end of each pass.
        link->CreateFixture(&linkFixture);
        if (i == 0) {
            firstLink = link;
        }
        // The last link is raised by half the runner's height, so its joint takes the real
        // starting distance: for a height of 80, the root of 1 + 1600, about 40. A shorter limit
        // would jerk the runner in the first step.
        const float maxLength =
            last ? (link->GetPosition() - previous->GetPosition()).Length() : h1::kLinkLength;
        lastJoint = createRope(*physicsWorld, previous, link, maxLength);
        lastLink = link;
        previous = link;
    }

    engine::EventListenerTouchOneByOne* listener = TouchListeners::make(this, &H1_Rope::onTouchBegan);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, h1::kRopeTouchPriority);
    touchListener = listener;

    scheduleUpdate();
    return true;
}

void H1_Rope::update(float) {
    physicsWorld->Step(h1::kRopeStep, h1::kRopeVelocityIterations, h1::kRopePositionIterations);
    for (b2Body* body = physicsWorld->GetBodyList(); body; body = body->GetNext()) {
        // The hook gets its position here too, since init never sets one.
        if (engine::Node* node = nodeOf(body)) {
            const b2Vec2& at = body->GetPosition();
            node->setPosition(at.x, at.y);
        }
    }
    if (!lastLink) {
        return;
    }
    // Set after the step, this replaces whatever velocity the joints left on the link and takes
    // effect in the next frame's step.
    if (pinned == 0) {
        lastLink->SetLinearVelocity(b2Vec2(h1::kDragSpeed, 0.0f));
    } else {
        lastLink->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        lastLink->SetAngularVelocity(h1::kSpinSpeed);
    }
}

bool H1_Rope::onTouchBegan(engine::Touch*, engine::Event*) {
    // Without links there is nothing to pin.
    if (lastLink) {
        b2RevoluteJointDef pin;
        // The pin point is the anchor's position, kept as an offset from the link's centre, so the
        // runner circles at the distance it had when touched.
        pin.Initialize(anchorBody, lastLink, anchorBody->GetPosition());
        pin.collideConnected = true;
        physicsWorld->CreateJoint(&pin);
    }
    pinned = 1;
    engine::logf(kLogSiteClicked, "clicked");
    return false;
}
