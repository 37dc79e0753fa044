/*
 * Maps progress onto half a cosine wave; a clone wraps a clone of the inner action, so the two
 * share no running state.
 */
#include "engine/action/EaseSineInOut.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    assert(action && "EaseSineInOut::create needs an action");
    return action ? autoreleased(new EaseSineInOut(action)) : nullptr;
}

float EaseSineInOut::ease(float t) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    // t = 0.25 gives about 0.15, 0.5 gives 0.5 and 0.75 gives about 0.85.
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

EaseSineInOut* EaseSineInOut::clone() const {
    return tagged(create(action->clone()));
}

} // namespace engine
