#pragma once

#include "engine/action/JumpBy.h"

namespace engine {

/// Jumps the target to position over duration seconds on the arcs of JumpBy; it ends exactly there.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;

    /// Where the next run ends, so that one action can serve jump after jump. Set it while the action
    /// is not running.
    void setDestination(const Vec2& position) { setEndPosition(position); }

private:
    JumpTo(float seconds, const Vec2& position, float jumpHeight, int hops)
        : JumpBy(seconds, Vec2::ZERO, jumpHeight, hops) {
        setEndPosition(position);
    }
};

} // namespace engine
