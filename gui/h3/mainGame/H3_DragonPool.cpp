/*
 * Adds to the shared dragon pool a queue of idle hats and the animation that breaks them. The
 * first getInstance stores that animation, makes the pool and ties its clear to the Director's
 * reset. fill stocks the queue ahead of play, and makeHat serves both fill and a getHat that finds
 * the queue empty.
 */
#include "gui/h3/mainGame/H3_DragonPool.h"

#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "gui/dragon/DragonBoard.h"
#include "utils/StringUtil.h"

namespace {

constexpr int kBreakFrames = 3; // "h3/mu1.png" to "h3/mu3.png"

} // namespace

H3_DragonPool* H3_DragonPool::getInstance() {
    static H3_DragonPool* instance = [] {
        storeBreakAnimation();
        auto* pool = new H3_DragonPool();
        engine::Director::getInstance()->addResetHandler([pool] { pool->clear(); });
        return pool;
    }();
    return instance;
}

H3_DragonPool::H3_DragonPool() : DragonPool("h3", engine::Vec2::ANCHOR_MIDDLE) {}

void H3_DragonPool::storeBreakAnimation() {
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= kBreakFrames; ++frame) {
        animation->addSpriteFrameWithFile("h3/mu" + StringUtil::intToString(frame) + ".png");
    }
    animation->setDelayPerUnit(DragonBoard::kFrameDelay);
    // Puts the hat's own picture back after the last broken frame, so that a reused hat looks
    // whole.
    animation->setRestoreOriginalFrame(true);
    engine::AnimationCache::getInstance()->addAnimation(animation, "break");
}

void H3_DragonPool::fill(size_t dragonsPerColor, size_t hatCount) {
    DragonPool::fill(dragonsPerColor);
    // Counts idle hats only: with 5 in the queue and a hatCount of 11 it makes 6.
    while (hats.size() < hatCount) {
        hats.push_back(makeHat());
    }
}

engine::Sprite* H3_DragonPool::makeHat() {
    engine::Sprite* hat = engine::Sprite::create("h3/mu0.png");
    hat->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    return hat;
}

engine::Sprite* H3_DragonPool::getHat() {
    return hats.takeOldest(makeHat);
}

void H3_DragonPool::returnHat(engine::Sprite* hat) {
    hats.giveBack(hat);
}

void H3_DragonPool::clear() {
    DragonPool::clear();
    hats.clear();
}
