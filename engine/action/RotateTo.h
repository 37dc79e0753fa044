#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the target to degrees over duration seconds the shorter way round (at most 180 degrees);
/// it ends exactly on degrees.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    RotateTo(float seconds, float degrees) : ActionInterval(seconds), endRotation(degrees) {}

    float endRotation;
    float startRotation = 0.0f;
    float turn = 0.0f;
};

} // namespace engine
