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
    if (elapsed > 0.0) {
        account += elapsed;
    }
    const double steps = std::floor(account / step);
    account -= steps * step;
    return static_cast<int>(steps);
}

} // namespace engine
