/*
 * Turns progress into visibility by cutting the run into equal blinks. The visibility read at the
 * start is put back by the last update or by an early stop.
 */
#include "engine/action/Blink.h"

#include <cassert>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Blink::Blink(float seconds, int count) : ActionInterval(seconds), blinks(count) {
    assert(count > 0 && "a blink needs at least one blink");
}

Blink* Blink::create(float duration, int blinks) {
    return autoreleased(new Blink(duration, blinks));
}

void Blink::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    originalVisible = node->isVisible();
}

void Blink::update(float t) {
    if (t >= 1.0f || blinks <= 0) {
        target->setVisible(originalVisible);
        return;
    }
    // With 3 blinks, t = 0.25 gives phase 0.75, which is shown; t = 0.4 gives 1.2, whose fraction
    // 0.2 is hidden.
    float phase = t * static_cast<float>(blinks);
    target->setVisible(phase - std::floor(phase) >= 0.5f);
}

void Blink::stop() {
    // originalVisible means something only once a start has read it.
    if (isStarted()) {
        target->setVisible(originalVisible);
    }
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return tagged(create(getDuration(), blinks));
}

} // namespace engine
