#pragma once

#include "engine/action/Action.h"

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
    FiniteTimeAction* clone() const override = 0;

protected:
    /// duration in seconds, not negative.
    explicit FiniteTimeAction(float duration);

    /// Hands action to the autorelease pool; for the create() functions.
    template <typename T> static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }

private:
    float duration;
    float elapsed = 0.0f;
};

} // namespace engine
