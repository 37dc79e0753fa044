#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

/// The runner of game G4. It never moves across the screen: it hops in place while the world slides
/// under it. While fallen it refuses to jump.
class G4_Character : public engine::Node {
public:
    static G4_Character* create();
    bool init() override;

    /// A hop in place with the jump animation; false, doing nothing, while fallen.
    bool jump();
    /// Falls into a gap: input is refused and the runner disappears while the world plays the fall.
    void die();
    /// Back in play: input accepted again, the runner blinks in.
    void setLive();
    /// setLive after kReviveDelay.
    void reviveLater();
    /// A fresh round: every action of the runner and its picture stopped, the picture shown at rest
    /// on the ground, input accepted.
    void reset();

    bool isFallen() const { return fallen; }
    engine::Sprite* getSprite() const { return sprite; }

    const char* getTypeName() const override { return "G4_Character"; }

private:
    G4_Character() = default;

    engine::Sprite* sprite = nullptr; // child
    bool fallen = false;
    // Made once and run again and again, so that play allocates nothing.
    engine::RefPtr<engine::Action> hop;     // the picture's jump animation and hop in place
    engine::RefPtr<engine::Action> fall;    // the picture's, into a gap
    engine::RefPtr<engine::Action> blink;   // the picture's, back in play
    engine::RefPtr<engine::Action> revival; // the node's: reviveLater
};
