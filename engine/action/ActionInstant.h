#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// An action of zero duration: its update(1) does its whole effect in the update that reaches it,
/// and all of that update's time is left over for what follows.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    /// None: an instant finishes in the step that reaches it, and some run call-backs.
    bool collectLeaves(ActionLeaves&) override { return false; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

} // namespace engine
