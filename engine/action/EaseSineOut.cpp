/*
 * Maps progress onto a quarter sine wave; a clone wraps a clone of the inner action, so the two
 * share no running state.
 */
#include "engine/action/EaseSineOut.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    assert(action && "EaseSineOut::create needs an action");
    return action ? autoreleased(new EaseSineOut(action)) : nullptr;
}

float EaseSineOut::ease(float t) const {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    // t = 0.5 gives about 0.71, more than two thirds of the way.
    return std::sin(t * kHalfPi);
}

EaseSineOut* EaseSineOut::clone() const {
    return tagged(create(action->clone()));
}

} // namespace engine
