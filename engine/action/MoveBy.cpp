/*
 * Moves a node by offsets from a start point that shifts with outside movement. Each placement
 * compares the node with the position last written, so startWithTarget must set both points first.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
    previousPosition = startPosition;
    if (absolute) {
        delta = endPosition - startPosition;
    }
}

void MoveBy::update(float t) {
    placeAtOffset(delta * t, t);
}

void MoveBy::placeAtOffset(const Vec2& offset, float t) {
    // If the last update left x at 10 and something else moved it to 13, the start shifts by 3 and
    // that push is kept.
    startPosition += target->getPosition() - previousPosition;
    if (t >= 1.0f) {
        // An absolute move drops such shifts here and lands on endPosition itself.
        previousPosition = absolute ? endPosition : startPosition + delta;
    } else {
        previousPosition = startPosition + offset;
    }
    target->setPosition(previousPosition);
}

MoveBy* MoveBy::clone() const {
    return tagged(create(getDuration(), delta));
}

} // namespace engine
