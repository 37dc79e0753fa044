#pragma once

#include "engine/runtime/FiniteTimeAction.h"

namespace engine {

/// The step of Repeat and RepeatForever. Steps inner, which owner has started on its target, by dt;
/// each time inner finishes it is stopped and, while rounds remain, started again and given the time
/// left. A round that used no time (zero duration) ends the step, so a repeat of instants completes
/// one round per update and can never hang a frame. roundsLeft counts down, or is null for no end.
/// Returns the time left after the last round once roundsLeft reaches 0, else 0.
float stepRounds(const Action& owner, FiniteTimeAction& inner, float dt, unsigned* roundsLeft);

} // namespace engine
