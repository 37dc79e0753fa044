#include "gui/h4/mainGame/H4_CharManager.h"

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Constants.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "utils/StringUtil.h"

namespace {

struct AnimationInfo {
    const char* name;
    const char* prefix;
    int firstFrame;
    int lastFrame;
};

constexpr int kShakeTag = 4101;

constexpr AnimationInfo kAnimations[] = {
    {"fly", "h4/c", 2, 8},
    {"s_run", "h4/f", 2, 8},
    {"c_run", "h4/cha", 1, 7},
};

/// The oldest pooled object, taken out of the pool, or a new one from make().
template <typename T, typename Make> T* takeOldest(H4_RefQueue<T>& pool, Make make) {
    if (pool.empty()) {
        return make();
    }
    // Handed over like a new object: the caller adds it to the world before the frame's drain.
    T* object = pool.front();
    object->retain();
    object->autorelease();
    pool.pop_front();
    return object;
}

template <typename T> void giveBack(H4_RefQueue<T>& pool, T* object) {
    pool.push_back(object);
    object->removeFromParent();
}

engine::Sprite* makeBranchSprite(const char* image) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    return sprite;
}

} // namespace

H4_CharManager* H4_CharManager::getInstance() {
    static H4_CharManager* instance = [] {
        registerAnimations();
        return new H4_CharManager();
    }();
    return instance;
}

void H4_CharManager::registerAnimations() {
    for (const AnimationInfo& info : kAnimations) {
        engine::Animation* animation = engine::Animation::create();
        for (int frame = info.firstFrame; frame <= info.lastFrame; ++frame) {
            animation->addSpriteFrameWithFile(info.prefix + StringUtil::intToString(frame) + ".png");
        }
        animation->setDelayPerUnit(h4::kFrameDelay);
        animation->setRestoreOriginalFrame(true);
        engine::AnimationCache::getInstance()->addAnimation(animation, info.name);
    }
}

H4_Bird* H4_CharManager::getBird() {
    H4_Bird* bird = takeOldest(birds, [] { return H4_Bird::create(); });
    bird->fly();
    return bird;
}

void H4_CharManager::returnBird(H4_Bird* bird) {
    giveBack(birds, bird);
}

H4_Squirrel* H4_CharManager::getSquirrel() {
    H4_Squirrel* squirrel = takeOldest(squirrels, [] { return H4_Squirrel::create(); });
    squirrel->run();
    return squirrel;
}

void H4_CharManager::returnSquirrel(H4_Squirrel* squirrel) {
    giveBack(squirrels, squirrel);
}

H4_Emnemy* H4_CharManager::getEmnemy() {
    H4_Emnemy* archer = takeOldest(archers, [] { return H4_Emnemy::create(); });
    archer->fireArrow();
    return archer;
}

void H4_CharManager::returnEmnemy(H4_Emnemy* archer) {
    archer->hideArrow();
    giveBack(archers, archer);
}

engine::Sprite* H4_CharManager::getBall() {
    engine::Sprite* ball = takeOldest(balls, [] { return engine::Sprite::create("h4/v_small.png"); });
    ball->stopAllActions();
    ball->runAction(takeOldest(idleShakes, [] {
        engine::Action* shake = engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(h4::kBallShakeTime, engine::Vec2(h4::kBallShake, 0.0f)),
            engine::MoveBy::create(h4::kBallShakeTime, engine::Vec2(-h4::kBallShake, 0.0f))));
        shake->setTag(kShakeTag);
        return shake;
    }));
    return ball;
}

void H4_CharManager::returnBall(engine::Sprite* ball) {
    if (engine::Action* shake = ball->getActionByTag(kShakeTag)) {
        idleShakes.push_back(shake);
    }
    giveBack(balls, ball);
}

engine::Sprite* H4_CharManager::getCot() {
    return takeOldest(cots, [] {
        engine::Sprite* cot = engine::Sprite::create("h4/t1.png");
        cot->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        return cot;
    });
}

void H4_CharManager::returnCot(engine::Sprite* cot) {
    giveBack(cots, cot);
}

engine::Sprite* H4_CharManager::getBranchEnd() {
    return takeOldest(branchEnds, [] { return makeBranchSprite("h4/t3.png"); });
}

void H4_CharManager::returnBranchEnd(engine::Sprite* end) {
    giveBack(branchEnds, end);
}

engine::Sprite* H4_CharManager::getBranchPiece() {
    return takeOldest(branchPieces, [] { return makeBranchSprite("h4/manh.png"); });
}

void H4_CharManager::returnBranchPiece(engine::Sprite* piece) {
    giveBack(branchPieces, piece);
}
