#include "engine/director/FixedStepPacer.h"

#include <cassert>
#include <cmath>

#include "engine/director/Director.h"

namespace engine {

FixedStepPacer::FixedStepPacer(float seconds) : step(seconds) {
    assert(seconds > 0 && "FixedStepPacer: the step must be positive");
}

int FixedStepPacer::advance(double elapsed) {
    if (elapsed > Director::kMaxFrameInterval) {
        account = 0.0;
        return 1;
    }
    // A display whose rate is the step's, or a whole share of it, gives frame times that jitter
    // around a whole number of steps; taken as they come they would run 0 steps one frame and 2 the
    // next, and the motion would judder. Within kSnapShare of a step they count as that number.
    const double whole = std::round(elapsed / step);
    if (whole >= 1.0 && std::abs(elapsed - whole * step) < kSnapShare * step) {
        elapsed = whole * step;
    }
    if (elapsed > 0.0) {
        account += elapsed;
    }
    const double steps = std::floor(account / step);
    account -= steps * step;
    return static_cast<int>(steps);
}

} // namespace engine
