/*
 * Adds a parabolic hop to a straight move and leaves the placing to MoveBy::placeAtOffset. With
 * zero jumps the path is the plain straight line.
 */
#include "engine/action/JumpBy.h"

#include <cassert>
#include <cmath>

namespace engine {

JumpBy::JumpBy(float seconds, const Vec2& offset, float jumpHeight, int hops)
    : MoveBy(seconds, offset), height(jumpHeight), jumps(hops) {
    assert(hops >= 0 && "a jump action needs a count of hops that is not negative");
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::update(float t) {
    float hops = t * static_cast<float>(jumps);
    // With 2 jumps, t = 0.25 gives hops 0.5 and f 0.5, so 4 * f * (1 - f) is 1: the top of the
    // first hop.
    float f = hops - std::floor(hops);
    placeAtOffset({delta.x * t, delta.y * t + height * 4.0f * f * (1.0f - f)}, t);
}

JumpBy* JumpBy::clone() const {
    return tagged(create(getDuration(), delta, height, jumps));
}

} // namespace engine
