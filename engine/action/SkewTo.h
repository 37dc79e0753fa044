#pragma once

#include "engine/action/TweenXY.h"

namespace engine {

/// Skews the target to (skewX, skewY) degrees over duration seconds; it ends exactly there.
class SkewTo : public TweenXY {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

    SkewTo* clone() const override;

protected:
    SkewTo(float seconds, float skewX, float skewY) : TweenXY(seconds, skewX, skewY) {}

    float readX(const Node& node) const override;
    float readY(const Node& node) const override;
    void write(Node& node, float x, float y) const override;
};

} // namespace engine
