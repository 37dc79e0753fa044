#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

/// The runner of game H1. Its content size is its leg box and its anchor the middle of the bottom
/// edge, so its position is the point between its feet.
class H1_Character : public engine::Node {
public:
    static H1_Character* create();
    /// Loads the runner's frame sheet, adds the leg (hidden) and the body, and registers the "run"
    /// and "nhun" animations afresh.
    bool init() override;

    /// true: shows the first running frame and plays "run" for ever; false: stops the body's actions.
    void run(bool running);
    /// true: plays the crouch "nhun" for ever while the stick grows; false: stops the body's actions.
    void nhun(bool crouching);
    /// Stands still with its first crouching picture, as a new runner does, so that one runner can
    /// serve every game.
    void reset();

    /// The leg box centred on the runner's position, in the parent's space.
    engine::Rect getLegRect() const;
    /// The leg's content size.
    engine::Size getCharSize() const;

    engine::Sprite* getBody() const { return body; }

    const char* getTypeName() const override { return "H1_Character"; }

protected:
    H1_Character() = default;

private:
    engine::Sprite* body = nullptr; // child
    engine::Sprite* leg = nullptr;  // child, hidden
    // Made once, so that a crossing allocates nothing.
    engine::RefPtr<engine::SpriteFrame> standing;
    engine::RefPtr<engine::SpriteFrame> runStart;
    engine::RefPtr<engine::Action> runLoop;
    engine::RefPtr<engine::Action> crouchLoop;
};
