/*
 * Adds only creation and cloning; the waiting is the timing inherited from ActionInterval.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const {
    return tagged(create(getDuration()));
}

} // namespace engine
