#pragma once

#include "engine/base/Ref.h"

namespace engine {

class FiniteTimeAction;
class Node;

/// The timed actions that a step of an action comes down to while none of them finishes (see
/// Action::collectLeaves), in the order the step reaches them.
struct ActionLeaves {
    static constexpr int kCapacity = 4;

    /// False, adding nothing, once full.
    bool add(FiniteTimeAction* leaf) {
        if (count == kCapacity) {
            return false;
        }
        leaves[count++] = leaf;
        return true;
    }

    FiniteTimeAction* leaves[kCapacity] = {};
    int count = 0;
};

/// The base of everything a node can run. An action is added to a target by the ActionManager,
/// started on the first action update after that, stepped once per update until it is done, then
/// stopped. A node holds its actions only through the ActionManager; an action never owns its target.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Begins a run on target: captures the start values. Overrides call the base first.
    virtual void startWithTarget(Node* target);

    /// Ends the run, finished or not, and forgets the target. Actions that change how a node looks
    /// for the length of the run (blink, animate) put it back here. Safe to call more than once.
    virtual void stop();

    /// Advances the run by dt seconds. Returns the part of dt left over because the action finished
    /// within it (0 while it still runs), so that a sequence or a repeat can hand it to what comes next.
    virtual float step(float dt) = 0;

    /// Applies the state at progress t, 0 at the start and 1 at the end of the run.
    virtual void update(float t) {}

    /// Whether the run has finished; one that never ends (a repeat forever) is never done. Not
    /// virtual: composites ask it of their parts in every step.
    bool isDone() const { return done; }

    /// For the ActionManager's quick step: adds to leaves the running timed actions that step(dt)
    /// comes down to as long as none of them finishes within dt, each stepped by the plain
    /// FiniteTimeAction::step, in the order step() steps them. Returns false when a step must walk
    /// the whole action: a part still to start, more leaves than fit. A class that overrides step()
    /// overrides this too.
    virtual bool collectLeaves(ActionLeaves& leaves);

    /// A new, unstarted action that does the same; its tag is copied.
    virtual Action* clone() const = 0;

    /// The node the action was added to, until it stops.
    Node* getTarget() const { return target; }
    /// Used by the ActionManager when the action is added; the run starts on the next update.
    void setTarget(Node* value) { target = value; }

    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

    /// Between startWithTarget and stop.
    bool isStarted() const { return started; }

protected:
    Action() = default;

    /// For clone(): gives copy this action's tag.
    template <typename T> T* tagged(T* copy) const {
        copy->setTag(tag);
        return copy;
    }

    /// Marks the run finished; startWithTarget clears it.
    void finish() { done = true; }

    Node* target = nullptr;

private:
    int tag = kInvalidTag;
    bool started = false;
    bool done = false;
};

} // namespace engine
