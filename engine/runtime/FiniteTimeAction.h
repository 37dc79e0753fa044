#pragma once

#include "engine/runtime/Action.h"

namespace engine {

/// An action with a known length. The plain step() accumulates time and calls update() with the
/// progress; on the step that reaches the end it calls update(1) exactly, so the action lands on its
/// end value, and returns the time left over.
class FiniteTimeAction : public Action {
public:
    /// Seconds.
    float getDuration() const { return duration; }

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool collectLeaves(ActionLeaves& leaves) override;
    FiniteTimeAction* clone() const override = 0;

    /// Whether the plain step(dt) would finish the run.
    bool finishesWithin(float dt) const { return elapsed + dt + kEndMargin >= duration; }
    /// The plain step(dt) of a run that finishesWithin(dt) says goes on.
    void stepWithin(float dt) {
        elapsed += dt;
        update(elapsed / duration);
    }

protected:
    /// duration in seconds, not negative.
    explicit FiniteTimeAction(float duration);

    /// Hands action to the autorelease pool; for the create() functions.
    template <typename T> static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

private:
    // Sums of a fixed dt fall a few ulps short of the duration (sixty 1/60 s frames make 0.9999997
    // s); a run this close to its end ends on this frame, as a Scheduler timer does.
    static constexpr float kEndMargin = 1e-5f; // seconds

    float duration;
    float elapsed = 0.0f;
};

} // namespace engine
