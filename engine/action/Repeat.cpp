/*
 * Runs one inner action a set number of times: step() hands dt to stepRounds, which stops and
 * restarts the action and counts roundsLeft down until the repeat finishes.
 */
#include "engine/action/Repeat.h"

#include <cassert>

#include "engine/action/RoundStepper.h"

namespace engine {

Repeat::Repeat(FiniteTimeAction* inner, unsigned count)
    : ActionInterval(inner->getDuration() * static_cast<float>(count)), action(inner), times(count) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat::create needs an action");
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

void Repeat::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    roundsLeft = times;
    if (roundsLeft > 0) {
        action->startWithTarget(node);
    }
}

float Repeat::step(float dt) {
    // Zero rounds use no time, so the whole dt is passed on.
    float left = roundsLeft > 0 ? stepRounds(*this, *action, dt, &roundsLeft) : dt;
    // stop() zeroes roundsLeft too, so isStarted() tells a run that ended from one a call-back
    // stopped.
    if (isStarted() && roundsLeft == 0) {
        finish();
        return left;
    }
    return 0.0f;
}

bool Repeat::collectLeaves(ActionLeaves& leaves) {
    return roundsLeft > 0 && action->isStarted() && action->collectLeaves(leaves);
}

void Repeat::stop() {
    if (action->isStarted()) {
        action->stop();
    }
    roundsLeft = 0;
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return tagged(create(action->clone(), times));
}

} // namespace engine
