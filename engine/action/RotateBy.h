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
    RotateBy(float duration, float degrees) : ActionInterval(duration), degrees(degrees) {}

    float degrees;
    float startRotation = 0.0f;
};

} // namespace engine
