#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"

namespace engine {

/// Runs the actions of every node, in the order they were added. The EngineContext holds one, whose
/// update(dt) the Director calls once a frame.
///
/// A target is known here only as the counted object it is, and to its actions as their node. Each
/// action is retained while it is listed; its target is held weakly, so a node must call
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

    /// Retains action and lists it for target, a node; nothing runs until the next update(). An action
    /// can run on one target at a time (clone() it to run it twice). A paused action waits for
    /// resumeTarget. A template, as the node's class lies above this layer: where it is called, the
    /// node is handed to the action as its target and listed here as the Ref it is.
    template <class Target> void addAction(Action* action, Target* target, bool paused) {
        assert(action && "addAction needs an action");
        assert(target && "addAction needs a target node");
        assert(!action->getTarget() && "this action already runs on a node; run a clone() of it instead");
        if (action && target && !action->getTarget()) {
            action->setTarget(target);
            list(action, target, paused);
        }
    }

    /// Stops and drops every action of target.
    void removeAllActionsFromTarget(const Ref* target);
    /// Stops and drops action; an action that is not listed is ignored.
    void removeAction(Action* action);
    /// Stops and drops the first action of target with tag.
    void removeActionByTag(int tag, const Ref* target);
    /// Stops and drops every action of every target.
    void removeAllActions();

    /// The first running action of target with tag, or null.
    Action* getActionByTag(int tag, const Ref* target) const;
    size_t getNumberOfRunningActionsInTarget(const Ref* target) const;

    /// No time passes for the actions of a paused target; resuming continues where they were.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    /// Steps every running, unpaused action by dt seconds; finished actions are stopped and dropped.
    /// Allocates nothing once its lists have grown to their working size.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Ref* target = nullptr;
        bool paused = false;
        bool started = false;
        bool removed = false;
        /// What the next step comes down to unless a leaf finishes in it (none: the whole action
        /// steps). Taken after every whole step, the only place the action's structure changes.
        ActionLeaves leaves;
    };

    /// The rest of addAction, once action knows its node: lists it.
    void list(Action* action, Ref* target, bool paused);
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
