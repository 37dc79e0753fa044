/*
 * Writes the stored position in update regardless of progress, so the target gets there in one
 * step.
 */
#include "engine/action/Place.h"

#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    return autoreleased(new Place(position));
}

void Place::update(float t) {
    target->setPosition(position);
}

Place* Place::clone() const {
    return tagged(create(position));
}

} // namespace engine
