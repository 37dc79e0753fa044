#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"

namespace engine {

class Node;

/// Runs the actions of every node, in the order they were added. The Director owns one and calls
/// update(dt) once a frame.
///
/// Each action is retained while it is listed; its target is held weakly, so a Node must call
/// removeAllActionsFromTarget in its clean-up and destructor. While an action steps, its target is
/// retained, so a call-back may remove or release its own node. Actions added or removed during
/// update() are safe: removed ones are never stepped again, added ones first step in the next update.
///
/// After each step the manager notes the leaves the action comes down to (Action::collectLeaves);
/// while none of them finishes, an update steps those alone, as stepping the whole action would,
/// without walking its composites. A step in which one would finish walks the whole action again.
class ActionManager {
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Retains action and lists it for target; nothing runs until the next update(). An action can
    /// run on one target at a time (clone() it to run it twice). A paused action waits for
    /// resumeTarget.
    void addAction(Action* action, Node* target, bool paused);

    /// Stops and drops every action of target.
    void removeAllActionsFromTarget(Node* target);
    /// Stops and drops action; an action that is not listed is ignored.
    void removeAction(Action* action);
    /// Stops and drops the first action of target with tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops and drops every action of every target.
    void removeAllActions();

    /// The first running action of target with tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    /// No time passes for the actions of a paused target; resuming continues where they were.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every running, unpaused action by dt seconds; finished actions are stopped and dropped.
    /// Allocates nothing once its lists have grown to their working size.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;
        bool paused = false;
        bool started = false;
        bool removed = false;
        /// What the next step comes down to unless a leaf finishes in it (none: the whole action
        /// steps). Taken after every whole step, the only place the action's structure changes.
        ActionLeaves leaves;
    };

    void removeEntry(Entry& entry);
    /// Asks the processor for the memory that stepping entry will read.
    static void prefetch(const Entry& entry);
    /// Steps the leaves of entries[index] by dt, unless one of them would finish, in which case
    /// nothing is stepped and the result is false.
    bool stepLeaves(size_t index, float dt);
    void purge();

    std::vector<Entry> entries;
    /// Dropped actions wait here to be released outside any walk: releasing one may destroy a node,
    /// whose destructor calls back into this manager.
    std::vector<RefPtr<Action>> released;
    int lockDepth = 0;
    bool hasRemoved = false;
};

} // namespace engine
