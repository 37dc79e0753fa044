#include "engine/action/FiniteTimeAction.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Sums of a fixed dt fall a few ulps short of the duration (sixty 1/60 s frames make 0.9999997 s);
// a run this close to its end ends on this frame, as a Scheduler timer does.
constexpr float kEndMargin = 1e-5f; // seconds

} // namespace

FiniteTimeAction::FiniteTimeAction(float seconds) : duration(std::max(seconds, 0.0f)) {
    assert(seconds >= 0.0f && "an action's duration cannot be negative");
}

void FiniteTimeAction::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    elapsed = 0.0f;
}

float FiniteTimeAction::step(float dt) {
    elapsed += dt;
    if (elapsed + kEndMargin >= duration) {
        update(1.0f);
        finish();
        return std::max(0.0f, elapsed - duration);
    }
    update(elapsed / duration);
    return 0.0f;
}

} // namespace engine
