#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class JumpTo;
class Sprite;
} // namespace engine

/// The player's character of game G2: one picture filling the node; its anchor is honoured for
/// positioning (the view puts its feet, the middle of the bottom edge, where it stands).
class G2_Character : public engine::Node {
public:
    static G2_Character* create();
    bool init() override;

    /// A safe jump to x on the same height, facing left when toLeft.
    void jump(bool toLeft, float x);
    /// A jump onto the trap beside the character on the side toLeft names, then it stands at x (the
    /// path piece of that line) and blinks.
    void jumpToTrap(bool toLeft, float x);
    /// The end of a game: the character falls off the bottom of the screen.
    void overTime();
    /// True while the node or its picture runs an action: a jump, the blink after a trap, the fall.
    bool isJumping() const;
    /// A fresh round: every action of the character and its picture stopped (a jump, the blink after
    /// a trap, the fall at the end), the picture shown.
    void reset();

    engine::Sprite* getSprite() const { return sprite; }

    const char* getTypeName() const override { return "G2_Character"; }

private:
    G2_Character() = default;

    engine::Sprite* sprite = nullptr; // child
    // Made once and run again and again, so that play allocates nothing.
    engine::RefPtr<engine::JumpTo> hop;        // a safe jump's
    engine::RefPtr<engine::Action> jumpAction; // the eased hop
    engine::RefPtr<engine::JumpTo> trapHop;
    engine::RefPtr<engine::Action> trapJump; // the eased trap hop, then the step to landingX
    engine::RefPtr<engine::Action> blink;    // the picture's, after a trap
    engine::RefPtr<engine::JumpTo> fallHop;
    engine::RefPtr<engine::Action> fall; // the eased fall
    float landingX = 0.0f;               // points: where a trap jump leaves the character
};
