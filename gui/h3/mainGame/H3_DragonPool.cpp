#include "gui/h3/mainGame/H3_DragonPool.h"

#include <cassert>

#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "utils/StringUtil.h"

namespace {

size_t slot(int color) {
    assert(color >= 1 && color <= h3::kColorCount && "colour codes are 1 to 4");
    return static_cast<size_t>(color - 1);
}

} // namespace

H3_DragonPool* H3_DragonPool::getInstance() {
    static H3_DragonPool* instance = [] {
        storeBreakAnimation();
        return new H3_DragonPool();
    }();
    return instance;
}

void H3_DragonPool::storeBreakAnimation() {
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 1; frame <= 3; ++frame) {
        animation->addSpriteFrameWithFile("h3/mu" + StringUtil::intToString(frame) + ".png");
    }
    animation->setDelayPerUnit(h3::kFrameDelay);
    animation->setRestoreOriginalFrame(true);
    engine::AnimationCache::getInstance()->addAnimation(animation, "break");
}

void H3_DragonPool::fill(size_t dragonsPerColor, size_t hatCount) {
    for (int color = 1; color <= h3::kColorCount; ++color) {
        while (dragons[slot(color)].size() < dragonsPerColor) {
            dragons[slot(color)].push_back(H3_Dragon::create(color));
        }
    }
    paints.fill();
    while (hats.size() < hatCount) {
        hats.push_back(makeHat());
    }
}

H3_Dragon* H3_DragonPool::getDragon(int color) {
    H3_Dragon* dragon = dragons[slot(color)].takeOldest([color] { return H3_Dragon::create(color); });
    dragon->fly();
    return dragon;
}

void H3_DragonPool::returnDragon(H3_Dragon* dragon, int color) {
    dragons[slot(color)].giveBack(dragon);
}

engine::Sprite* H3_DragonPool::getPaint(int color) {
    return paints.take(color);
}

engine::Action* H3_DragonPool::getSplash(const engine::Sprite* paint) const {
    return paints.splashOf(paint);
}

void H3_DragonPool::returnPaint(engine::Sprite* paint, int color) {
    paints.giveBack(paint, color);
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

size_t H3_DragonPool::idleDragons(int color) const {
    return dragons[slot(color)].size();
}

size_t H3_DragonPool::idlePaints(int color) const {
    return paints.idle(color);
}
