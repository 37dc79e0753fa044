#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/st_G4_Ground.h"

namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

/// One ground of game G4's row: its picture, the clock it may carry and the dust puff shown when
/// the runner leaves or lands on it. Its position is its centre; its size is the picture's. It makes
/// its pictures and actions once, so that one item shows ground after ground without allocating.
class G4_GroundItem : public engine::Node {
public:
    /// A new, autoreleased ground showing ground (not a gap).
    static G4_GroundItem* create(const st_G4_Ground& ground);
    bool init(const st_G4_Ground& ground);

    /// Shows ground (not a gap) as a new item would, whatever the item showed and did before.
    void setGround(const st_G4_Ground& ground);
    /// The landing: checkItem after the time a jump takes to land.
    void land();

    /// The runner leaves it: the trodden picture and a dust puff.
    void jump();
    /// The runner lands on it: a dust puff, and the clock, if any, is shown being picked up.
    void checkItem();

    const st_G4_Ground& getGround() const { return ground; }
    engine::Sprite* getGroundSprite() const { return groundSprite; }
    /// Null when the ground carries no clock.
    engine::Sprite* getClockSprite() const { return ground.hasClock == 1 ? clockSprite : nullptr; }
    engine::Sprite* getEffectSprite() const { return effectSprite; }

    const char* getTypeName() const override { return "G4_GroundItem"; }

private:
    using engine::Node::init;

    G4_GroundItem() = default;

    /// The actions of one dust puff; a ground puffs twice at most, when landed on and when left.
    struct Puff {
        engine::RefPtr<engine::Action> grow;
        std::array<engine::RefPtr<engine::Action>, g4::kDustFadeDraws> fades; // by the draw
    };
    static constexpr int kGroundTypes = 3;

    /// The dust puff grows and fades out, for a random 0.8 to 2.7 seconds.
    void puff(const Puff& actions);

    engine::Sprite* groundSprite = nullptr; // child
    engine::Sprite* clockSprite = nullptr;  // child of groundSprite; shown when the ground has a clock
    engine::Sprite* effectSprite = nullptr; // child
    st_G4_Ground ground;
    std::array<engine::RefPtr<engine::SpriteFrame>, kGroundTypes> untouchedPictures; // by type - 1
    std::array<engine::RefPtr<engine::SpriteFrame>, kGroundTypes> troddenPictures;   // by type - 1
    Puff landingPuff;
    Puff leavingPuff;
    engine::RefPtr<engine::Action> landing;   // checkItem after kLandingDelay
    engine::RefPtr<engine::Action> clockJump; // the clock's rise
    engine::RefPtr<engine::Action> clockFade; // the clock's fade, then it hides
};
