#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

/// Changes the target's colour (Node::setColor) to (r, g, b) over duration seconds.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    TintTo(float seconds, const Color3B& color) : ActionInterval(seconds), endColor(color) {}

    Color3B endColor;
    Color3B startColor;
};

} // namespace engine
