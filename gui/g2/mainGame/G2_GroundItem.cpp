/*
 * Builds a safe piece by hanging a clock on its picture and afterwards only switches that clock's
 * visibility, so one node can serve line after line; init must have made the clock before setItem
 * or collectItem runs.
 */
#include "gui/g2/mainGame/G2_GroundItem.h"

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/G2_PieceLook.h"

G2_GroundItem* G2_GroundItem::create() {
    auto* item = new G2_GroundItem();
    return engine::autoreleasedIf(item, item->init());
}

bool G2_GroundItem::init() {
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* picture = g2::dressPiece(this, "g2/g1.png");

    clock = engine::Sprite::create("g2/clock.png");
    clock->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // The position is in the picture's own coordinates, as the clock becomes its child.
    clock->setPosition(picture->getContentSize().width / 2, g2::kClockY);
    picture->addChild(clock);
    return true;
}

void G2_GroundItem::setItem(st_G2_Ground::ItemType item) {
    clock->setVisible(item != st_G2_Ground::NONE);
}

void G2_GroundItem::collectItem() {
    clock->setVisible(false);
}
