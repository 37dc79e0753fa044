/*
 * Holds a finger's first, previous and current points, from which movement is worked out.
 */
#include "engine/runtime/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(int touchId, const Vec2& point)
    : id(touchId), location(point), previousLocation(point), startLocation(point) {}

void Touch::start(int touchId, const Vec2& point) {
    id = touchId;
    location = previousLocation = startLocation = point;
}

void Touch::moveTo(const Vec2& point) {
    // Must come first: in the other order both points would match and the delta be zero.
    previousLocation = location;
    location = point;
}

} // namespace engine
