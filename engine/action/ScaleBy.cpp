/*
 * Derives the end scale from the start scale, so a clone copies the factors and not the end
 * values.
 */
#include "engine/action/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::aim() {
    // A start scale of 2 with factor 1.5 ends at 3.
    endX = startX * factorX;
    endY = startY * factorY;
}

ScaleBy* ScaleBy::clone() const {
    return tagged(create(getDuration(), factorX, factorY));
}

} // namespace engine
