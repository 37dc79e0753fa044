#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Changes the target's opacity (0 to 255) to opacity over duration seconds; it ends exactly there.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo(float seconds, uint8_t opacity) : ActionInterval(seconds), endOpacity(opacity) {}

private:
    uint8_t endOpacity;
    uint8_t startOpacity = 255;
};

} // namespace engine
