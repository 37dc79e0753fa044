/*
 * Gives an actor a sprite whose endless animation can be started over: attach builds the sprite
 * and keeps its first frame and the loop, and restart relies on both, so attach has to run first.
 */
#include "gui/h4/mainGame/H4_LoopedSprite.h"

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/h4/mainGame/H4_ActorUtil.h"

H4_LoopedSprite::H4_LoopedSprite() = default;
H4_LoopedSprite::~H4_LoopedSprite() = default;

void H4_LoopedSprite::attach(engine::Node* owner, const char* picture, const char* animationName) {
    sprite = engine::Sprite::create(picture);
    owner->addChild(sprite);
    resting = sprite->getSpriteFrame();
    loop = engine::RepeatForever::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation(animationName)));
}

void H4_LoopedSprite::restart() {
    sprite->stopAllActions();
    // Stopping the loop leaves the sprite on whichever frame it had reached, so the kept one is
    // put back first.
    sprite->setSpriteFrame(resting);
    sprite->runAction(loop);
}

const engine::Size& H4_LoopedSprite::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect H4_LoopedSprite::boxAround(const engine::Vec2& centre) const {
    return h4::centredBox(centre, sprite->getContentSize());
}
