/*
 * Reads the node's opacity at each start and interpolates from there, so a rerun fades from
 * whatever opacity the node has by then.
 */
#include "engine/action/FadeTo.h"

#include <cmath>

#include "engine/action/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeTo::update(float t) {
    // Rounded, since a bare cast would turn 127.6 into 127.
    target->setOpacity(static_cast<uint8_t>(std::lround(tween(startOpacity, endOpacity, t))));
}

FadeTo* FadeTo::clone() const {
    return tagged(create(getDuration(), endOpacity));
}

} // namespace engine
