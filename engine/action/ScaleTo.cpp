#include "engine/action/ScaleTo.h"

#include "engine/action/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startScaleX = node->getScaleX();
    startScaleY = node->getScaleY();
}

void ScaleTo::update(float t) {
    target->setScale(tween(startScaleX, endScaleX, t), tween(startScaleY, endScaleY, t));
}

ScaleTo* ScaleTo::clone() const {
    return tagged(create(getDuration(), endScaleX, endScaleY));
}

} // namespace engine
