/*
 * A clone is made from endPosition, because delta is worked out anew from the node's position at
 * each start.
 */
#include "engine/action/JumpTo.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo* JumpTo::clone() const {
    return tagged(create(getDuration(), endPosition, height, jumps));
}

} // namespace engine
