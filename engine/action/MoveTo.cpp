/*
 * A clone is made from endPosition, because delta stays zero until a start computes it.
 */
#include "engine/action/MoveTo.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const {
    return tagged(create(getDuration(), endPosition));
}

} // namespace engine
