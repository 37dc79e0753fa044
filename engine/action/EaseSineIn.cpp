/*
 * Maps progress onto a quarter cosine wave; a clone wraps a clone of the inner action, so the two
 * share no running state.
 */
#include "engine/action/EaseSineIn.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    assert(action && "EaseSineIn::create needs an action");
    return action ? autoreleased(new EaseSineIn(action)) : nullptr;
}

float EaseSineIn::ease(float t) const {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    // t = 0.5 gives about 0.29, less than a third of the way.
    return 1.0f - std::cos(t * kHalfPi);
}

EaseSineIn* EaseSineIn::clone() const {
    return tagged(create(action->clone()));
}

} // namespace engine
