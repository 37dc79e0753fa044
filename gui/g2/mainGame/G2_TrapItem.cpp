/*
 * Builds a node with one fixed picture: init leaves size, anchor and centring to dressPiece and
 * needs no handle on the sprite it returns.
 */
#include "gui/g2/mainGame/G2_TrapItem.h"

#include "engine/base/Ref.h"
#include "gui/g2/mainGame/G2_PieceLook.h"

G2_TrapItem* G2_TrapItem::create() {
    auto* item = new G2_TrapItem();
    return engine::autoreleasedIf(item, item->init());
}

bool G2_TrapItem::init() {
    if (!Node::init()) {
        return false;
    }
    g2::dressPiece(this, "g2/g2.png");
    return true;
}
