#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "gui/h4/mainGame/H4_LoopedSprite.h"

namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

/// The player's figure: a climbing body and a protective bubble drawn over it. Its position is the
/// centre of the body. The four fixed boxes stand for the pose the game gives the figure in each
/// state and do not follow its rotation or mirroring.
class H4_Char : public engine::Node {
public:
    static H4_Char* create();
    bool init() override;

    /// Plays the climbing animation for ever.
    void run();
    /// Looks like a new figure again after a removal with clean-up: climbing, unskewed, the bubble
    /// hidden and pulsing from its first size. Lets one figure serve every restart and continue.
    void revive();
    /// Stops the animation and shows the dead picture.
    void setDie();
    /// Shows or hides the bubble (it keeps pulsing either way).
    void setInball(bool inBall);

    /// The body's size (the node itself keeps a size of zero).
    const engine::Size& getContentSize() const;
    /// The body's box around the figure's position.
    engine::Rect getCharRect() const;
    /// Lying against the left wall.
    engine::Rect getLeftRect() const;
    /// Lying against the right wall.
    engine::Rect getRightRect() const;
    /// Upright in flight towards the left.
    engine::Rect getCharRectOnJumpL() const;
    /// Upright in flight towards the right.
    engine::Rect getCharRectOnJumpR() const;

    bool isInball() const;
    const char* getTypeName() const override { return "H4_Char"; }

private:
    H4_Char() = default;

    engine::Rect offsetRect(const engine::Rect& pose) const;

    H4_LoopedSprite body;
    engine::Sprite* bubble = nullptr; // child, over the body
    engine::RefPtr<engine::SpriteFrame> deadFrame;
    engine::RefPtr<engine::Action> pulse;
};
