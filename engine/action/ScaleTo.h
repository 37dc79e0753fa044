#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Scales the target to (scaleX, scaleY) over duration seconds; it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endScaleX(scaleX), endScaleY(scaleY) {}

    float startScaleX = 1.0f;
    float startScaleY = 1.0f;
    float endScaleX;
    float endScaleY;
};

} // namespace engine
