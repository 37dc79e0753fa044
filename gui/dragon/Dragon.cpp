/*
 * Wraps one sprite in a node and takes the dragon's size from it. initDragon() must run before the
 * size is asked for, and the game must set flight before the first fly().
 */
#include "gui/dragon/Dragon.h"

#include <cassert>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "gui/dragon/DragonBoard.h"

bool Dragon::init() {
    return true;
}

engine::Animate* Dragon::initDragon(const std::string& folder, int code, float frameDelay, unsigned loops) {
    assert(code >= 1 && code <= DragonBoard::kColorCount && "a dragon's colour code is 1 to 4");
    color = code;
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite = engine::Sprite::create(folder + "/" + getColor(color) + "0.png");
    still = sprite->getSpriteFrame();
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
    // Stored before the lookup below; the key holds the letter but no folder, so both games use
    // the same four keys.
    DragonBoard::addRunAnimation(folder, color, frameDelay, loops);
    return engine::Animate::create(
        engine::AnimationCache::getInstance()->getAnimation("run" + getColor(color)));
}

std::string Dragon::getColor(int code) {
    return DragonBoard::colorLetter(code);
}

const engine::Size& Dragon::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect Dragon::getDragonRect() const {
    const engine::Size& size = getContentSize();
    return {getPositionX(), getPositionY(), size.width, size.height};
}

void Dragon::fly() {
    sprite->stopAllActions();
    // Reset before the flight starts, because the run animation ends on the frame it started from.
    sprite->setSpriteFrame(still.get());
    sprite->runAction(flight.get());
}
