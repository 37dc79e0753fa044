#include "gui/h4/mainGame/H4_ActorUtil.h"

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"

namespace h4 {

void centreOnPosition(engine::Node* node) {
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    node->setIgnoreAnchorPointForPosition(false);
}

void playLoop(engine::Sprite* sprite, const char* picture, const char* animationName) {
    sprite->stopAllActions();
    sprite->setTexture(picture);
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation(animationName))));
}

} // namespace h4
