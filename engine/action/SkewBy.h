#pragma once

#include "engine/action/SkewTo.h"

namespace engine {

/// Adds (deltaX, deltaY) degrees to the target's skew over duration seconds.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;

private:
    SkewBy(float duration, float deltaX, float deltaY)
        : SkewTo(duration, 0.0f, 0.0f), deltaX(deltaX), deltaY(deltaY) {}

    float deltaX;
    float deltaY;
};

} // namespace engine
