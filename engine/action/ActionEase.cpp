/*
 * Drives an inner action in step with its own run, passing on reshaped progress.
 */
#include "engine/action/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), action(inner) {}

void ActionEase::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    action->startWithTarget(node);
}

void ActionEase::update(float t) {
    // The end bypasses ease(), so rounding there cannot leave the inner action short of 1.
    action->update(t >= 1.0f ? 1.0f : ease(t));
}

void ActionEase::stop() {
    if (action->isStarted()) {
        action->stop();
    }
    ActionInterval::stop();
}

} // namespace engine
