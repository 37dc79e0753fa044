/*
 * Keeps idle actors and scenery of game H4 for reuse, with one queue for each kind. A get method
 * takes the oldest idle object or makes one, and for moving actors also restarts their motion; the
 * matching return method puts it back. fill makes stock ahead of play, and clear drops what is
 * idle when the Director resets. Balls differ in that their shaking action is pooled apart from
 * the sprite and has to be collected again on return.
 */
#include "gui/h4/mainGame/H4_CharManager.h"

#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/runtime/Action.h"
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

// Frame numbers include both ends: "fly" runs from h4/c2.png to h4/c8.png, seven pictures.
constexpr AnimationInfo kAnimations[] = {
    {"fly", "h4/c", 2, 8},
    {"s_run", "h4/f", 2, 8},
    {"c_run", "h4/cha", 1, 7},
};

engine::Sprite* makeBall() {
    return engine::Sprite::create("h4/v_small.png");
}

engine::Sprite* makeCot() {
    engine::Sprite* cot = engine::Sprite::create("h4/t1.png");
    cot->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    return cot;
}

engine::Sprite* makeBranchSprite(const char* image) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    return sprite;
}

engine::Sprite* makeBranchEnd() {
    return makeBranchSprite("h4/t3.png");
}

engine::Sprite* makeBranchPiece() {
    return makeBranchSprite("h4/manh.png");
}

// Counts idle objects only: with 3 in the queue and a count of 5 it makes 2, and with 5 or more it
// makes none.
template <typename T, typename Make> void topUp(RefQueue<T>& pool, size_t count, Make make) {
    while (pool.size() < count) {
        pool.push_back(make());
    }
}

} // namespace

H4_CharManager* H4_CharManager::getInstance() {
    static H4_CharManager* instance = [] {
        registerAnimations();
        auto* manager = new H4_CharManager();
        engine::Director::getInstance()->addResetHandler([manager] { manager->clear(); });
        return manager;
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
    H4_Bird* bird = birds.takeOldest([] { return H4_Bird::create(); });
    // Done at each hand-out, so a reused bird starts from its resting picture like a new one.
    bird->fly();
    return bird;
}

void H4_CharManager::returnBird(H4_Bird* bird) {
    birds.giveBack(bird);
}

H4_Squirrel* H4_CharManager::getSquirrel() {
    H4_Squirrel* squirrel = squirrels.takeOldest([] { return H4_Squirrel::create(); });
    squirrel->run();
    return squirrel;
}

void H4_CharManager::returnSquirrel(H4_Squirrel* squirrel) {
    squirrels.giveBack(squirrel);
}

H4_Emnemy* H4_CharManager::getEmnemy() {
    H4_Emnemy* archer = archers.takeOldest([] { return H4_Emnemy::create(); });
    archer->fireArrow();
    return archer;
}

void H4_CharManager::returnEmnemy(H4_Emnemy* archer) {
    archer->hideArrow();
    archers.giveBack(archer);
}

engine::Sprite* H4_CharManager::getBall() {
    engine::Sprite* ball = balls.takeOldest(&makeBall);
    // Ends whatever the ball was running, so that the shake added next is its only action.
    // Stopping after runAction would end the new shake too.
    ball->stopAllActions();
    ball->runAction(idleShakes.takeOldest(&makeShake));
    return ball;
}

engine::Action* H4_CharManager::makeShake() {
    // Each round moves the ball by kBallShake and back by the same distance, so it does not drift
    // however long it shakes.
    engine::Action* shake = engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(h4::kBallShakeTime, engine::Vec2(h4::kBallShake, 0.0f)),
        engine::MoveBy::create(h4::kBallShakeTime, engine::Vec2(-h4::kBallShake, 0.0f))));
    shake->setTag(kShakeTag);
    return shake;
}

void H4_CharManager::returnBall(engine::Sprite* ball) {
    // Looked up by its tag before the ball is given back. A ball without a shake adds nothing
    // here, and getBall makes a new one when idleShakes is empty.
    if (engine::Action* shake = ball->getActionByTag(kShakeTag)) {
        idleShakes.push_back(shake);
    }
    balls.giveBack(ball);
}

engine::Sprite* H4_CharManager::getCot() {
    return cots.takeOldest(&makeCot);
}

void H4_CharManager::returnCot(engine::Sprite* cot) {
    cots.giveBack(cot);
}

engine::Sprite* H4_CharManager::getBranchEnd() {
    return branchEnds.takeOldest(&makeBranchEnd);
}

void H4_CharManager::returnBranchEnd(engine::Sprite* end) {
    branchEnds.giveBack(end);
}

engine::Sprite* H4_CharManager::getBranchPiece() {
    return branchPieces.takeOldest(&makeBranchPiece);
}

void H4_CharManager::returnBranchPiece(engine::Sprite* piece) {
    branchPieces.giveBack(piece);
}

void H4_CharManager::fill(size_t actors, size_t pieces) {
    topUp(birds, actors, &H4_Bird::create);
    topUp(squirrels, actors, &H4_Squirrel::create);
    topUp(archers, actors, &H4_Emnemy::create);
    topUp(balls, actors, &makeBall);
    // As many shakes as balls, so that handing out the whole stock of balls needs no new action.
    topUp(idleShakes, actors, &makeShake);
    topUp(cots, actors, &makeCot);
    topUp(branchEnds, 2 * actors, &makeBranchEnd);
    topUp(branchPieces, pieces, &makeBranchPiece);
}

// Only idle objects are dropped; those handed out are not touched and can still be returned to the
// new, empty queues.
void H4_CharManager::clear() {
    birds = {};
    squirrels = {};
    archers = {};
    balls = {};
    cots = {};
    branchEnds = {};
    branchPieces = {};
    idleShakes = {};
}
