#pragma once

#include "engine/action/TweenXY.h"

namespace engine {

/// Scales the target to (scaleX, scaleY) over duration seconds; it ends exactly there.
class ScaleTo : public TweenXY {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;

protected:
    ScaleTo(float seconds, float scaleX, float scaleY) : TweenXY(seconds, scaleX, scaleY) {}

    float readX(const Node& node) const override;
    float readY(const Node& node) const override;
    void write(Node& node, float x, float y) const override;
};

} // namespace engine
