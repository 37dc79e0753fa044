#pragma once

#include "engine/action/SkewTo.h"

namespace engine {

/// Adds (deltaX, deltaY) degrees to the target's skew over duration seconds.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);

    SkewBy* clone() const override;

private:
    SkewBy(float seconds, float byX, float byY) : SkewTo(seconds, 0.0f, 0.0f), deltaX(byX), deltaY(byY) {}

    void aim() override;

    float deltaX;
    float deltaY;
};

} // namespace engine
