#include "engine/action/FiniteTimeAction.h"

#include <algorithm>
#include <cassert>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float duration) : duration(std::max(duration, 0.0f)) {
    assert(duration >= 0.0f && "an action's duration cannot be negative");
}

void FiniteTimeAction::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    elapsed = 0.0f;
    done = false;
}

float FiniteTimeAction::step(float dt) {
    elapsed += dt;
    if (elapsed >= duration) {
        update(1.0f);
        done = true;
        return elapsed - duration;
    }
    update(elapsed / duration);
    return 0.0f;
}

} // namespace engine
