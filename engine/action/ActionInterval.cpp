#include "engine/action/ActionInterval.h"

#include <limits>

namespace engine {

void ActionInterval::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    advanced = 0.0f;
}

void ActionInterval::advanceTo(float t) {
    // Infinity rather than the duration at the end: summed float steps may fall just short of it.
    float goal = t >= 1.0f ? std::numeric_limits<float>::infinity() : t * getDuration();
    if (goal > advanced) {
        float delta = goal - advanced;
        advanced = goal;
        step(delta);
    }
}

} // namespace engine
