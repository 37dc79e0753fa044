#pragma once

#include "engine/action/MoveBy.h"

namespace engine {

/// Moves the target to position over duration seconds; it ends exactly there. On the way it adds up
/// with other moves like MoveBy.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;

    /// Where the next run ends, so that one action can serve move after move. Set it while the action
    /// is not running.
    void setDestination(const Vec2& position) { setEndPosition(position); }
    const Vec2& getDestination() const { return endPosition; }

private:
    MoveTo(float seconds, const Vec2& position) : MoveBy(seconds, Vec2::ZERO) { setEndPosition(position); }
};

} // namespace engine
