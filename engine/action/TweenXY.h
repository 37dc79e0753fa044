#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// The common part of the scale and skew actions: tweens a pair of the target's properties from
/// their values at the start to an end pair, landing exactly on it.
class TweenXY : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TweenXY(float seconds, float toX, float toY) : ActionInterval(seconds), endX(toX), endY(toY) {}

    virtual float readX(const Node& node) const = 0;
    virtual float readY(const Node& node) const = 0;
    virtual void write(Node& node, float x, float y) const = 0;
    /// Lets a relative action pick its end pair once the start is known.
    virtual void aim() {}

    float startX = 0.0f;
    float startY = 0.0f;
    float endX;
    float endY;
};

} // namespace engine
