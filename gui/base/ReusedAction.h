#pragma once

namespace engine {
class Action;
class Node;
} // namespace engine

/// Runs of actions that a game makes once and runs again and again, so that play allocates nothing.
/// An action runs on one node at a time; these say what happens when it is still running.
namespace ReusedAction {

/// Runs action on node unless it is running already (on any node): a second death or a second end
/// while the first is under way is the same one.
void runUnlessRunning(engine::Node* node, engine::Action* action);

/// Stops action where it runs, if it does, and runs it on node from its start.
void runAfresh(engine::Node* node, engine::Action* action);

} // namespace ReusedAction
