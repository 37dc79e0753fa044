#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

/// Moves the target by delta over duration seconds. Relative: it adds its own displacement to
/// wherever the target is, so two moves running at once add up, and it ends exactly delta away from
/// where the target would be without it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    MoveBy(float seconds, const Vec2& offset) : ActionInterval(seconds), delta(offset) {}

    /// Makes this a move to an absolute end point: the delta is taken at the start and the last
    /// update puts the target exactly on end.
    void setEndPosition(const Vec2& end) {
        endPosition = end;
        absolute = true;
    }

    /// Places the target at offset from the start point, carrying along whatever else moved it; at
    /// t of 1 it lands on the end.
    void placeAtOffset(const Vec2& offset, float t);

    Vec2 delta;
    Vec2 endPosition;
    bool absolute = false;

private:
    Vec2 startPosition;
    Vec2 previousPosition;
};

} // namespace engine
