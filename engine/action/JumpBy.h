#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

/// Moves the target by delta over duration seconds in jumps hops: x moves linearly, and within each
/// hop y rises and falls on a parabola of the given height (height * 4 * f * (1 - f), f the position
/// inside the hop) on top of the linear part of delta.y. Relative, like MoveBy.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void update(float t) override;
    JumpBy* clone() const override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps);

    float height;
    int jumps;
};

} // namespace engine
