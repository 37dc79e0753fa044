#include "engine/runtime/ActionManager.h"

#include <cassert>

#include "engine/runtime/Action.h"
#include "engine/runtime/FiniteTimeAction.h"

namespace engine {

namespace {

// Room for every action of a busy scene, so that the first moment in play with more actions running
// than ever before (a death's shake beside all the rest) does not grow the lists.
constexpr size_t kEntriesReserved = 512;
// How many entries ahead of the one stepping update() asks for the memory of.
constexpr size_t kPrefetchDistance = 4;

} // namespace

ActionManager::ActionManager() {
    entries.reserve(kEntriesReserved);
    released.reserve(kEntriesReserved);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::list(Action* action, Ref* target, bool paused) {
    entries.push_back({action, target, paused, false, false, {}});
}

void ActionManager::removeEntry(Entry& entry) {
    entry.removed = true;
    hasRemoved = true;
    if (entry.started) {
        entry.action->stop();
    } else {
        entry.action->setTarget(nullptr);
    }
}

void ActionManager::removeAllActionsFromTarget(const Ref* target) {
    ++lockDepth;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].removed && entries[i].target == target) {
            removeEntry(entries[i]);
        }
    }
    --lockDepth;
    purge();
}

void ActionManager::removeAction(Action* action) {
    ++lockDepth;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].removed && entries[i].action == action) {
            removeEntry(entries[i]);
            break;
        }
    }
    --lockDepth;
    purge();
}

void ActionManager::removeActionByTag(int tag, const Ref* target) {
    ++lockDepth;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].removed && entries[i].target == target && entries[i].action->getTag() == tag) {
            removeEntry(entries[i]);
            break;
        }
    }
    --lockDepth;
    purge();
}

void ActionManager::removeAllActions() {
    ++lockDepth;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].removed) {
            removeEntry(entries[i]);
        }
    }
    --lockDepth;
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Ref* target) const {
    for (const Entry& entry : entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Ref* target) const {
    size_t count = 0;
    for (const Entry& entry : entries) {
        if (!entry.removed && entry.target == target) {
            ++count;
        }
    }
    return count;
}

void ActionManager::pauseTarget(const Ref* target) {
    for (Entry& entry : entries) {
        if (entry.target == target) {
            entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Ref* target) {
    for (Entry& entry : entries) {
        if (entry.target == target) {
            entry.paused = false;
        }
    }
}

inline void ActionManager::prefetch(const Entry& entry) {
    // With thousands of nodes, their leaves and the nodes lie across the heap, out of the caches;
    // asking for them a few entries early overlaps those memory waits with the steps before.
    __builtin_prefetch(entry.target);
    if (entry.leaves.count > 0) {
        // A leaf's stepped fields span two cache lines.
        const char* leaf = reinterpret_cast<const char*>(entry.leaves.leaves[0]);
        __builtin_prefetch(leaf);
        __builtin_prefetch(leaf + 64);
    }
}

void ActionManager::update(float dt) {
    assert(lockDepth == 0 && "ActionManager::update cannot run inside itself");
    ++lockDepth;
    // Actions added by a step wait for the next update; entries may grow (and move) meanwhile, so
    // they are reached by index and looked up afresh after every step.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count) {
            prefetch(entries[i + kPrefetchDistance]);
        }
        if (entries[i].removed || entries[i].paused) {
            continue;
        }
        // The node stays alive through the step even if a call-back, or a setter of its own that an
        // action calls, removes it.
        RefPtr<Ref> target = entries[i].target;
        // Most steps move one or two plain leaves (a move in a repeat, a turn beside it) through
        // their run; their composites need not be walked then.
        if (entries[i].leaves.count > 0 && stepLeaves(i, dt)) {
            continue;
        }
        // The action too, even if a call-back stops it (the quick step needs no hold of its own:
        // the entry keeps the action until the list is purged).
        RefPtr<Action> action = entries[i].action;
        if (!entries[i].started) {
            entries[i].started = true;
            action->startWithTarget(action->getTarget());
        }
        action->step(dt);
        if (entries[i].removed) {
            continue;
        }
        if (action->isDone()) {
            removeEntry(entries[i]);
            continue;
        }
        ActionLeaves& leaves = entries[i].leaves;
        leaves.count = 0;
        if (!action->collectLeaves(leaves)) {
            leaves.count = 0;
        }
    }
    --lockDepth;
    purge();
}

bool ActionManager::stepLeaves(size_t index, float dt) {
    // All or none: a leaf that finishes changes what its composites do next.
    const ActionLeaves& leaves = entries[index].leaves;
    const int count = leaves.count;
    for (int k = 0; k < count; ++k) {
        if (leaves.leaves[k]->finishesWithin(dt)) {
            return false;
        }
    }
    leaves.leaves[0]->stepWithin(dt);
    for (int k = 1; k < count; ++k) {
        // Game code that a step reaches (a setter a node overrides, a call-back in an eased
        // sequence) may have added entries, which moves them, or stopped the action, after which
        // its composites would step nothing more.
        FiniteTimeAction* leaf = entries[index].leaves.leaves[k];
        if (!leaf->isStarted()) {
            break;
        }
        leaf->stepWithin(dt);
    }
    return true;
}

void ActionManager::purge() {
    if (lockDepth > 0 || !hasRemoved) {
        return;
    }
    hasRemoved = false;
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].removed) {
            released.push_back(std::move(entries[i].action));
            continue;
        }
        if (kept != i) {
            entries[kept] = std::move(entries[i]);
        }
        ++kept;
    }
    entries.resize(kept);
    // Releasing may destroy nodes that call back in; each action leaves the list before it goes.
    while (!released.empty()) {
        RefPtr<Action> action = std::move(released.back());
        released.pop_back();
    }
}

} // namespace engine
