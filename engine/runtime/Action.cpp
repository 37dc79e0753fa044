/*
 * Default run bookkeeping for actions: starting clears an earlier finish, while stopping forgets
 * the target.
 */
#include "engine/runtime/Action.h"

namespace engine {

void Action::startWithTarget(Node* node) {
    target = node;
    started = true;
    done = false;
}

bool Action::collectLeaves(ActionLeaves&) {
    return false;
}

void Action::stop() {
    target = nullptr;
    started = false;
}

} // namespace engine
