/*
 * Sets up the anchor of actors that are bare nodes with centred sprites.
 */
#include "gui/h4/mainGame/H4_ActorUtil.h"

#include "engine/scene/Node.h"

namespace h4 {

void centreOnPosition(engine::Node* node) {
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setIgnoreAnchorPointForPosition(false);
}

} // namespace h4
