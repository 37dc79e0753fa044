#pragma once

#include "engine/runtime/FiniteTimeAction.h"

namespace engine {

/// An action of zero duration: its update(1) does its whole effect in the update that reaches it,
/// and all of that update's time is left over for what follows.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

} // namespace engine
