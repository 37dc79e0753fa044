/*
 * Works out the shorter signed turn at the start, then follows it from the start rotation.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startRotation = node->getRotation();
    // remainder gives -180 to 180: going from 350 to 10, -340 becomes 20.
    turn = std::remainder(endRotation - startRotation, 360.0f);
}

void RotateTo::update(float t) {
    // The end is written as given, so that turn finishes on 10, not 370.
    target->setRotation(t >= 1.0f ? endRotation : startRotation + turn * t);
}

RotateTo* RotateTo::clone() const {
    return tagged(create(getDuration(), endRotation));
}

} // namespace engine
