/*
 * A clone needs only the duration, because the constructor fixes the end opacity.
 */
#include "engine/action/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
    return tagged(create(getDuration()));
}

} // namespace engine
