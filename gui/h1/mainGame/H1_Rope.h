#pragma once

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
} // namespace engine

class H1_Character;

/// The runner hung on a rope simulated with Box2D: a fixed anchor, a chain of small dot links, one
/// per point of horizontal distance, and the runner as the last link. The runner is dragged to the
/// left every frame until a touch pins it to the anchor and spins it. Box2D lengths are points.
/// Nothing in the game creates this layer; a caller builds it with an anchor sprite and a runner.
class H1_Rope : public engine::Layer {
public:
    /// A new, autoreleased rope from anchor (only its position is read) to runner, whose position the
    /// rope drives from then on. Both must not be null; the layer keeps the runner alive.
    static H1_Rope* create(engine::Sprite* anchor, H1_Character* runner);

    ~H1_Rope() override;

    /// Also takes the touch listener away: a fixed-priority listener is not tied to the node.
    void cleanup() override;

    /// Builds the world, the anchor, the links and their joints; registers the touch listener and
    /// the per-frame update. Always true.
    bool init(engine::Sprite* anchor, H1_Character* runner);

    /// Steps the world by a fixed 1/30 s (dt is not used), moves every node to its body, then drags
    /// or spins the last link.
    void update(float dt) override;
    /// Pins the last link to the anchor with a new revolute joint; never claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    b2World* getPhysicsWorld() const { return physicsWorld.get(); }
    b2Body* getLastLink() const { return lastLink; }
    b2Body* getFirstLink() const { return firstLink; }
    b2Body* getAnchorBody() const { return anchorBody; }
    b2Joint* getLastJoint() const { return lastJoint; }
    engine::Sprite* getMarkedDot() const { return markedDot; }
    float getRopeY() const { return ropeY; }
    int getPinned() const { return pinned; }

    const char* getTypeName() const override { return "H1_Rope"; }

protected:
    H1_Rope() = default;

private:
    using engine::Layer::init;

    void removeTouchListener();

    std::unique_ptr<b2World> physicsWorld;
    b2Body* lastLink = nullptr;          // owned by physicsWorld
    b2Body* firstLink = nullptr;         // owned by physicsWorld
    b2Body* anchorBody = nullptr;        // owned by physicsWorld
    b2Joint* lastJoint = nullptr;        // owned by physicsWorld
    engine::Sprite* markedDot = nullptr; // child of the dots' batch node
    float ropeY = 0.0f;
    int pinned = 0;
    // The last link's body points at the runner, so the runner lives as long as the world.
    engine::RefPtr<H1_Character> runner;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};
