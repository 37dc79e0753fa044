#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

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
};
