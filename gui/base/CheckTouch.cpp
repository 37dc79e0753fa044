/*
 * Converts the touch's location into the node's own space, then tests it against a rectangle from
 * (0, 0) to the content size.
 */
#include "gui/base/CheckTouch.h"

#include "engine/base/Rect.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"

bool CheckTouch::checkTouch(engine::Node* node, engine::Touch* touch) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 local = node->convertToNodeSpace(touch->getLocation());
    return engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}
