/*
 * Turns an offset into the end pair that the inherited tween runs to.
 */
#include "engine/action/SkewBy.h"

namespace engine {

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return autoreleased(new SkewBy(duration, deltaX, deltaY));
}

void SkewBy::aim() {
    // Computed again at each start, so a rerun adds the offset to the skew found then.
    endX = startX + deltaX;
    endY = startY + deltaY;
}

SkewBy* SkewBy::clone() const {
    return tagged(create(getDuration(), deltaX, deltaY));
}

} // namespace engine
