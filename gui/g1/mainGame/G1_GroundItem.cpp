/*
 * Shows one tile with the item on it and passes taps to GameLogic as jump requests. An item goes
 * through setItem, which places it transparent, then showItem, which fades it in, and eatItem,
 * which lifts it and fades it out. One sprite plays every item, using frames and actions made in
 * init. itemPresent links the steps: setItem raises it, eatItem drops it, and showItem does
 * nothing without it.
 */
#include "gui/g1/mainGame/G1_GroundItem.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/base/CheckTouch.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/g1/mainGame/G1_Constants.h"
#include "gui/g1/mainGame/GameLogic.h"

namespace {

constexpr const char* kTilePicture = "g1/ground.png";
constexpr const char* kPlaceholderPicture = "g1/clock.png";
constexpr const char* kClockPicture = "g1/it7.png";
constexpr const char* kOrdinaryPictureFormat = "g1/it%d.png";

} // namespace

G1_GroundItem* G1_GroundItem::create(int column, int row) {
    auto* item = new G1_GroundItem();
    return engine::autoreleasedIf(item, item->init(column, row));
}

bool G1_GroundItem::init(int tileColumn, int tileRow) {
    if (!Layer::init()) {
        return false;
    }
    column = tileColumn;
    row = tileRow;

    engine::Sprite* tile = engine::Sprite::create(kTilePicture);
    tile->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    tile->setPosition(0.0f, 0.0f);
    tile->setCascadeOpacityEnabled(true);
    addChild(tile);
    const engine::Size picture = tile->getContentSize();

    itemSprite = engine::Sprite::create(kPlaceholderPicture);
    itemSprite->setVisible(false);
    itemSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    itemSprite->setPosition(picture.width / 2, picture.height);
    tile->addChild(itemSprite);

    // A picture 100 points high gives a touch area of 180, so taps up to 80 points above the
    // picture count as well.
    setContentSize(engine::Size(picture.width, picture.height * g1::kTileTouchHeight));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    TouchListeners::attach(this, &G1_GroundItem::onTouchBegan, nullptr, &G1_GroundItem::onTouchEnded);

    clockFrame = engine::SpriteFrame::create(kClockPicture);
    for (int number = 1; number <= g1::kOrdinaryPictures; ++number) {
        char path[32];
        std::snprintf(path, sizeof path, kOrdinaryPictureFormat, number);
        ordinaryFrames.emplace_back(engine::SpriteFrame::create(path));
    }
    item = engine::Sprite::create();
    item->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    const engine::Size& size = getContentSize();
    // The target is in the layer's coordinates, because setItem makes the item a child of the
    // layer and not of the tile picture as the placeholder is.
    const engine::Vec2 top(size.width / 2, size.height + g1::kEatRiseAbove);
    fadeIn = engine::FadeIn::create(g1::kItemFadeInTime);
    rise = engine::Sequence::create(engine::DelayTime::create(g1::kEatRiseDelay),
                                    engine::MoveTo::create(g1::kEatRiseTime, top));
    // Both collect actions start together: the rise lasts from 0.15 to 0.3 seconds and the fade
    // from 0.26 to 0.36, so the item begins to fade just before it reaches the top.
    fadeAway = engine::Sequence::create(engine::DelayTime::create(g1::kEatFadeDelay),
                                        engine::FadeOut::create(g1::kEatFadeTime));
    return true;
}

int G1_GroundItem::getId() const {
    return GameLogic::convertToIdx(column, row);
}

void G1_GroundItem::setItem(int kind) {
    // True only for the first item, when the placeholder gives way; afterwards the same sprite
    // stays attached.
    if (itemSprite != item) {
        itemSprite->removeFromParent();
        itemSprite = item;
        addChild(item);
    }
    // What the last item was still playing stops, as it would with a picture of its own.
    item->stopAllActions();
    if (kind != st_G1_ItemInfo::kOrdinary) {
        item->setSpriteFrame(clockFrame);
    } else {
        // The remainder is 0 to 4 and picks "g1/it1.png" to "g1/it5.png". A clock uses no random
        // number.
        item->setSpriteFrame(ordinaryFrames[static_cast<size_t>(lrand48() % g1::kOrdinaryPictures)]);
    }
    const engine::Size& size = getContentSize();
    itemSprite->setPosition(size.width / 2, size.height / 2 + g1::kItemYOffset);
    itemPresent = true;
    // Opacity 0 with visible on undoes both an earlier clear and an earlier collect, and leaves
    // the picture ready for the fade in showItem.
    itemSprite->setOpacity(0);
    itemSprite->setVisible(true);
}

void G1_GroundItem::showItem() {
    if (itemPresent) {
        ReusedAction::runAfresh(itemSprite, fadeIn);
    }
}

void G1_GroundItem::eatItem() {
    // Dropped before the animation, so an item collected while its delayed showItem is still
    // waiting does not fade back in.
    itemPresent = false;
    ReusedAction::runAfresh(itemSprite, rise);
    ReusedAction::runAfresh(itemSprite, fadeAway);
}

void G1_GroundItem::clear() {
    itemSprite->setVisible(false);
}

bool G1_GroundItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
    return CheckTouch::checkTouch(this, touch);
}

void G1_GroundItem::onTouchEnded(engine::Touch*, engine::Event*) {
    // Where the touch ends does not matter, only where it began. The tile changes nothing itself;
    // the rules decide whether the jump happens.
    GameLogic::getInstance()->jumpTo(column, row);
}
