#include "gui/h3/mainGame/H3_Dragon.h"

#include <cassert>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/base/ReusedAction.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_DragonPool.h"

H3_Dragon* H3_Dragon::create(int color) {
    auto* dragon = new H3_Dragon();
    return engine::autoreleasedIf(dragon, dragon->initWithColor(color));
}

bool H3_Dragon::init() {
    return true;
}

bool H3_Dragon::initWithColor(int code) {
    assert(code >= 1 && code <= h3::kColorCount && "a dragon's colour code is 1 to 4");
    hatState = h3::kNoHat;
    color = code;
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite = engine::Sprite::create(stillImage());
    still = sprite->getSpriteFrame();
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(0.0f, 0.0f);
    addChild(sprite);
    reserveChildren(2); // the sprite and a hat
    DragonBoard::addRunAnimation("h3", color, h3::kFrameDelay);
    flight = engine::RepeatForever::create(engine::Animate::create(
        engine::AnimationCache::getInstance()->getAnimation("run" + getColor(color))));
    hatBreak = engine::Sequence::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation("break")),
        engine::CallFunc::create([this] { takeOffHat(); }));
    return init();
}

std::string H3_Dragon::getColor(int code) {
    return DragonBoard::colorLetter(code);
}

const engine::Size& H3_Dragon::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect H3_Dragon::getDragonRect() const {
    const engine::Size& size = getContentSize();
    return {getPositionX(), getPositionY(), size.width, size.height};
}

void H3_Dragon::fly() {
    sprite->stopAllActions();
    sprite->setSpriteFrame(still.get());
    sprite->runAction(flight.get());
}

void H3_Dragon::createHat() {
    hatState = h3::kHatOn;
    hat = H3_DragonPool::getInstance()->getHat();
    hat->setPosition(h3::kHatX, h3::kHatY);
    addChild(hat, h3::kHatZ);
}

void H3_Dragon::breakHat() {
    assert(hat && "breakHat needs a dragon that wears a hat");
    hatState = h3::kHatBreaking;
    hat->stopAllActions();
    ReusedAction::runAfresh(hat, hatBreak.get());
}

void H3_Dragon::takeOffHat() {
    if (hat) {
        // Returning detaches the hat with clean-up, which also stops a break still under way.
        H3_DragonPool::getInstance()->returnHat(hat);
        hat = nullptr;
    }
    hatState = h3::kNoHat;
}

std::string H3_Dragon::stillImage() const {
    return "h3/" + getColor(color) + "0.png";
}
