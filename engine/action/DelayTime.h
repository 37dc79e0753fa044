#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Waits duration seconds, changing nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;

private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
};

} // namespace engine
