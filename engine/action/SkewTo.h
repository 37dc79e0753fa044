#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Skews the target to (skewX, skewY) degrees over duration seconds; it ends exactly there.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;

protected:
    SkewTo(float duration, float skewX, float skewY)
        : ActionInterval(duration), endSkewX(skewX), endSkewY(skewY) {}

    float startSkewX = 0.0f;
    float startSkewY = 0.0f;
    float endSkewX;
    float endSkewY;
};

} // namespace engine
