/*
 * Tweens the three colour channels separately, from the colour the node has when the action starts
 * to the fixed end colour.
 */
#include "engine/action/TintTo.h"

#include <cmath>

#include "engine/action/Tween.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

uint8_t tweenChannel(uint8_t from, uint8_t to, float t) {
    // Rounds to nearest, where a bare cast would cut: 10 to 13 at t 0.9 gives 12.7, hence 13 and
    // not 12. The result fits a byte for t from 0 up, since tween() holds at the end value from 1.
    return static_cast<uint8_t>(std::lround(tween(from, to, t)));
}

} // namespace

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(duration, Color3B{r, g, b}));
}

void TintTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startColor = node->getColor();
}

void TintTo::update(float t) {
    target->setColor({tweenChannel(startColor.r, endColor.r, t), tweenChannel(startColor.g, endColor.g, t),
                      tweenChannel(startColor.b, endColor.b, t)});
}

TintTo* TintTo::clone() const {
    return tagged(create(getDuration(), endColor.r, endColor.g, endColor.b));
}

} // namespace engine
