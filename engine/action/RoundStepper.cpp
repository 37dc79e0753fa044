#include "engine/action/RoundStepper.h"

#include <cmath>

namespace engine {

float stepRounds(const Action& owner, FiniteTimeAction& inner, float dt, unsigned* roundsLeft) {
    float remaining = dt;
    for (;;) {
        float left = inner.step(remaining);
        // A call-back may have stopped the repeat; its state is then no longer ours to advance.
        if (!owner.isStarted() || !inner.isDone()) {
            return 0.0f;
        }
        inner.stop();
        if (!owner.isStarted()) {
            return 0.0f;
        }
        if (roundsLeft && --*roundsLeft == 0) {
            return left;
        }
        inner.startWithTarget(owner.getTarget());
        // An infinite remainder comes from an easing finishing the repeat: every round must run.
        bool usedNoTime = std::isfinite(remaining) && left >= remaining;
        if (inner.getDuration() <= 0.0f || usedNoTime) {
            return 0.0f;
        }
        remaining = left;
    }
}

} // namespace engine
