#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the target by degrees (positive clockwise) over duration seconds.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    RotateBy(float seconds, float angle) : ActionInterval(seconds), degrees(angle) {}

    float degrees;
    float startRotation = 0.0f;
};

} // namespace engine
