/*
 * Connects the node's two skew properties to TweenXY, which reads them at the start and writes
 * both on every update.
 */
#include "engine/action/SkewTo.h"

#include "engine/scene/Node.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return autoreleased(new SkewTo(duration, skewX, skewY));
}

float SkewTo::readX(const Node& node) const {
    return node.getSkewX();
}

float SkewTo::readY(const Node& node) const {
    return node.getSkewY();
}

void SkewTo::write(Node& node, float x, float y) const {
    node.setSkewX(x);
    node.setSkewY(y);
}

SkewTo* SkewTo::clone() const {
    // Copies the end pair only; the copy reads its own start from its target.
    return tagged(create(getDuration(), endX, endY));
}

} // namespace engine
