/*
 * A clone needs only the duration, because the constructor fixes the end opacity.
 */
#include "engine/action/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return tagged(create(getDuration()));
}

} // namespace engine
