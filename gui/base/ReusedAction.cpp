/*
 * Both functions take an action's target as the sign that it is still running: one then leaves it
 * alone, the other first stops it on the node that holds it, which may differ from the new one.
 */
#include "gui/base/ReusedAction.h"

#include "engine/runtime/Action.h"
#include "engine/scene/Node.h"

namespace ReusedAction {

void runUnlessRunning(engine::Node* node, engine::Action* action) {
    if (!action->getTarget()) {
        node->runAction(action);
    }
}

void runAfresh(engine::Node* node, engine::Action* action) {
    if (engine::Node* running = action->getTarget()) {
        running->stopAction(action);
    }
    node->runAction(action);
}

} // namespace ReusedAction
