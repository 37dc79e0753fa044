#include "engine/action/SkewTo.h"

#include "engine/action/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return autoreleased(new SkewTo(duration, skewX, skewY));
}

void SkewTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startSkewX = node->getSkewX();
    startSkewY = node->getSkewY();
}

void SkewTo::update(float t) {
    target->setSkewX(tween(startSkewX, endSkewX, t));
    target->setSkewY(tween(startSkewY, endSkewY, t));
}

SkewTo* SkewTo::clone() const {
    return tagged(create(getDuration(), endSkewX, endSkewY));
}

} // namespace engine
