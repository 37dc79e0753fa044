#pragma once

#include "engine/scene/Node.h"
#include "gui/g4/mainGame/st_G4_Ground.h"

namespace engine {
class Sprite;
} // namespace engine

/// One ground of game G4's row: its picture, the clock it may carry and the dust puff shown when
/// the runner leaves or lands on it. Its position is its centre; its size is the picture's.
class G4_GroundItem : public engine::Node {
public:
    /// A new, autoreleased ground showing ground (not a gap).
    static G4_GroundItem* create(const st_G4_Ground& ground);
    bool init(const st_G4_Ground& ground);

    /// The runner leaves it: the trodden picture and a dust puff.
    void jump();
    /// The runner lands on it: a dust puff, and the clock, if any, is shown being picked up.
    void checkItem();

    const st_G4_Ground& getGround() const { return ground; }
    engine::Sprite* getGroundSprite() const { return groundSprite; }
    /// Null when the ground carries no clock.
    engine::Sprite* getClockSprite() const { return clockSprite; }
    engine::Sprite* getEffectSprite() const { return effectSprite; }

    const char* getTypeName() const override { return "G4_GroundItem"; }

private:
    G4_GroundItem() = default;

    /// The dust puff grows and fades out, for a random 0.8 to 2.7 seconds.
    void puff();

    engine::Sprite* groundSprite = nullptr; // child
    engine::Sprite* clockSprite = nullptr;  // child of groundSprite
    engine::Sprite* effectSprite = nullptr; // child
    st_G4_Ground ground;
};
