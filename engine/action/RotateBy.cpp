/*
 * Interpolates from the rotation read at the start and overwrites the current one, so turns made
 * by others meanwhile are lost, unlike with MoveBy.
 */
#include "engine/action/RotateBy.h"

#include "engine/action/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startRotation = node->getRotation();
}

void RotateBy::update(float t) {
    // The sum is not wrapped: 350 turned by 20 ends at 370.
    target->setRotation(tween(startRotation, startRotation + degrees, t));
}

RotateBy* RotateBy::clone() const {
    return tagged(create(getDuration(), degrees));
}

} // namespace engine
