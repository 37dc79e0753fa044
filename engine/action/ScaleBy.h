#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

/// Multiplies the target's scale by (factorX, factorY) over duration seconds.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;

private:
    ScaleBy(float seconds, float byX, float byY) : ScaleTo(seconds, 1.0f, 1.0f), factorX(byX), factorY(byY) {}

    void aim() override;

    float factorX;
    float factorY;
};

} // namespace engine
