/*
 * Runs an action's clock: startWithTarget() rewinds it, so an action can run again, and step()
 * moves it on.
 */
#include "engine/runtime/FiniteTimeAction.h"

#include <algorithm>
#include <cassert>

namespace engine {

FiniteTimeAction::FiniteTimeAction(float seconds) : duration(std::max(seconds, 0.0f)) {
    assert(seconds >= 0.0f && "an action's duration cannot be negative");
}

void FiniteTimeAction::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    elapsed = 0.0f;
}

float FiniteTimeAction::step(float dt) {
    if (!finishesWithin(dt)) {
        stepWithin(dt);
        return 0.0f;
    }
    elapsed += dt;
    update(1.0f);
    finish();
    // With duration 1, elapsed 0.9 and dt 0.25, this returns 0.15; a run ended slightly early by
    // kEndMargin returns 0, not a negative time.
    return std::max(0.0f, elapsed - duration);
}

bool FiniteTimeAction::collectLeaves(ActionLeaves& leaves) {
    return isStarted() && !isDone() && leaves.add(this);
}

} // namespace engine
