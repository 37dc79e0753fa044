#pragma once

#include "engine/runtime/FiniteTimeAction.h"

namespace engine {

/// An action that takes time: it changes its target gradually over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) {}

    /// For composite actions, whose update() is only called by an easing: brings the run forward to
    /// progress t by stepping it (t of 1 finishes it). Progress only moves forwards.
    void advanceTo(float t);

private:
    float advanced = 0.0f;
};

} // namespace engine
