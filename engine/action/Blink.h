#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Blinks the target blinks times over duration seconds: each blink is hidden for its first half
/// and shown for its second. When the blink ends or is stopped the target gets back the visibility
/// it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

private:
    Blink(float duration, int blinks);

    int blinks;
    bool originalVisible = true;
};

} // namespace engine
