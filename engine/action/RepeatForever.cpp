/*
 * Restarts one inner action whenever it ends; stepRounds gets a null round counter, so step()
 * itself never ends the run.
 */
#include "engine/action/RepeatForever.h"

#include <cassert>

#include "engine/action/ActionInterval.h"
#include "engine/action/RoundStepper.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "RepeatForever::create needs an action");
    if (!action) {
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    action->startWithTarget(node);
}

float RepeatForever::step(float dt) {
    // A 0.5 s action stepped by 1.2 s completes two rounds and enters the third with 0.2 s.
    stepRounds(*this, *action, dt, nullptr);
    return 0.0f;
}

bool RepeatForever::collectLeaves(ActionLeaves& leaves) {
    return action->isStarted() && action->collectLeaves(leaves);
}

void RepeatForever::stop() {
    if (action->isStarted()) {
        action->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    // The copy needs its own inner action, since that holds the progress of one run.
    return tagged(create(action->clone()));
}

} // namespace engine
