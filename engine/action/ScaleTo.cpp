/*
 * Supplies TweenXY with the node's scale: the base reads the start pair through readX() and
 * readY(), then passes each interpolated pair to write().
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

float ScaleTo::readX(const Node& node) const {
    return node.getScaleX();
}

float ScaleTo::readY(const Node& node) const {
    return node.getScaleY();
}

void ScaleTo::write(Node& node, float x, float y) const {
    node.setScale(x, y);
}

ScaleTo* ScaleTo::clone() const {
    // Only valid while endX and endY keep their constructed values; a subclass whose aim() changes
    // them needs its own clone().
    return tagged(create(getDuration(), endX, endY));
}

} // namespace engine
