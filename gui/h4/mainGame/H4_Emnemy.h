#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

/// An archer on the right wall shooting arrows to the left; its position is the centre of its body.
class H4_Emnemy : public engine::Node {
public:
    static H4_Emnemy* create();
    bool init() override;

    /// Shows the arrow and shoots it afresh from 60 points left of the archer, again every 2 seconds.
    void fireArrow();
    /// Stops and hides the arrow.
    void hideArrow();

    /// The body's size (the node itself keeps a size of zero).
    const engine::Size& getContentSize() const;
    engine::Rect getEmnemyRect() const;
    /// The arrow's box at its current place; its height above the archer is not counted.
    engine::Rect getArrowRect() const;

    /// The arrow sprite, a child of this archer.
    engine::Sprite* getArrow() const { return arrow; }
    const char* getTypeName() const override { return "H4_Emnemy"; }

private:
    H4_Emnemy() = default;

    /// The arrow's flight for the current screen width.
    void makeArrowFlight();

    engine::Sprite* arrow = nullptr; // child, under the body
    engine::Sprite* body = nullptr;  // child
    // Made once per screen width and reused, so that a pooled archer shoots without allocating.
    engine::RefPtr<engine::Action> arrowFlight;
    float arrowFlightWidth = 0.0f;
};
