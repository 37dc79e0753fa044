/*
 * Runs a list of actions end to end, with current as the index of the part in play. step() starts
 * a part, steps it, stops it once done and passes its leftover time to the next. currentStarted
 * tells stop() whether that part still has to be stopped.
 */
#include "engine/action/Sequence.h"

#include <cassert>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    parts.reserve(actions.size());
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        assert(action && "Sequence::create takes no null action");
        if (action) {
            parts.emplace_back(action);
            duration += action->getDuration();
        }
    }
    return autoreleased(new Sequence(std::move(parts), duration));
}

void Sequence::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // No part starts here: step() starts each one when its turn comes, so it sees the target as
    // the parts before left it.
    current = 0;
    currentStarted = false;
}

float Sequence::step(float dt) {
    float remaining = dt;
    while (current < actions.size()) {
        FiniteTimeAction* action = actions[current];
        if (!currentStarted) {
            action->startWithTarget(target);
            currentStarted = true;
        }
        float left = action->step(remaining);
        // A call-back may have stopped this sequence; its state is then no longer ours to advance.
        if (!isStarted() || !action->isDone()) {
            return 0.0f;
        }
        // Cleared before the part's stop(), so that a Sequence::stop() called from inside it does
        // not stop the part twice.
        currentStarted = false;
        action->stop();
        ++current;
        remaining = left;
        if (!isStarted()) {
            return 0.0f;
        }
    }
    // An empty sequence comes straight here and gives back all of dt.
    finish();
    return remaining;
}

bool Sequence::collectLeaves(ActionLeaves& leaves) {
    return currentStarted && current < actions.size() && actions[current]->collectLeaves(leaves);
}

void Sequence::stop() {
    if (currentStarted && current < actions.size()) {
        currentStarted = false;
        actions[current]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const RefPtr<FiniteTimeAction>& action : actions) {
        copies.push_back(action->clone());
    }
    return tagged(create(copies));
}

} // namespace engine
