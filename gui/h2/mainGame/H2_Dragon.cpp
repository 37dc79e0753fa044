#include "gui/h2/mainGame/H2_Dragon.h"

#include <cassert>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h2/mainGame/H2_Constants.h"

H2_Dragon* H2_Dragon::create(int color) {
    auto* dragon = new H2_Dragon();
    return engine::autoreleasedIf(dragon, dragon->initWithColor(color));
}

bool H2_Dragon::init() {
    return true;
}

bool H2_Dragon::initWithColor(int code) {
    assert(code >= 1 && code <= h2::kColorCount && "a dragon's colour code is 1 to 4");
    color = code;
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite = engine::Sprite::create(stillImage());
    still = sprite->getSpriteFrame();
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
    DragonBoard::addRunAnimation("h2", color, h2::kFrameDelay, h2::kRunLoops);
    flight = engine::Sequence::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation("run" + getColor(color))),
        engine::CallFunc::create([this] {
            sprite->setSpriteFrame(still.get());
            engine::logf(h2::kLogSiteRunEnded, "HET");
        }));
    return init();
}

std::string H2_Dragon::getColor(int code) {
    return DragonBoard::colorLetter(code);
}

const engine::Size& H2_Dragon::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect H2_Dragon::getDragonRect() const {
    const engine::Size& size = getContentSize();
    return {getPositionX(), getPositionY(), size.width, size.height};
}

void H2_Dragon::fly() {
    sprite->stopAllActions();
    sprite->setSpriteFrame(still.get());
    sprite->runAction(flight.get());
}

std::string H2_Dragon::stillImage() const {
    return "h2/" + getColor(color) + "0.png";
}
