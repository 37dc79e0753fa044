/*
 * Shows the runner as a body sprite that either stands, runs or crouches, while a hidden leg
 * sprite serves only as its measuring box. init loads the frames, registers both animations and
 * wraps each in an endless action that is kept; run and nhun then only start or stop those actions
 * on the body.
 */
#include "gui/h1/mainGame/H1_Character.h"

#include <cstdio>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "gui/base/ReusedAction.h"
#include "gui/h1/mainGame/H1_Constants.h"

namespace {

constexpr const char* kRunAnimation = "run";
constexpr const char* kCrouchAnimation = "nhun";

/// Replaces the cached animation name with frames 1 to 4 of format, restoring the first frame when done.
void registerAnimation(const char* name, const char* format) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> list;
    for (int i = 1; i <= h1::kAnimationFrames; ++i) {
        char frameName[64];
        std::snprintf(frameName, sizeof frameName, format, i);
        // A frame that is not in the cache is skipped, so the animation gets shorter instead of
        // holding a null.
        if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(frameName)) {
            list.push_back(frame);
        }
    }
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, h1::kAnimationDelay);
    animation->setRestoreOriginalFrame(true);
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // The cache is shared and outlives a runner, so the entry an earlier runner left under this
    // name is dropped before the new one goes in.
    cache->removeAnimation(name);
    cache->addAnimation(animation, name);
}

engine::Action* loopOf(const char* name) {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation(name)));
}

} // namespace

H1_Character* H1_Character::create() {
    auto* character = new H1_Character();
    return engine::autoreleasedIf(character, character->init());
}

bool H1_Character::init() {
    if (!Node::init()) {
        return false;
    }
    // A missing sheet has been logged; the sprites then stay empty and the game still plays.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("h1/char.plist");

    leg = engine::Sprite::create("h1/leg.png");
    const engine::Size legSize = leg->getContentSize();
    leg->setPosition(0.0f, legSize.height / 2);
    leg->setVisible(false);
    addChild(leg);

    body = engine::Sprite::createWithSpriteFrameName("h1/nhun/nhun_00000.png");
    body->setPosition(0.0f, body->getContentSize().height / 2);
    addChild(body);

    registerAnimation(kRunAnimation, "h1/run/minhf_0000%d.png");
    registerAnimation(kCrouchAnimation, "h1/nhun/nhun_0000%d.png");
    // Taken before any animation has run, while the body still shows its first picture; reset
    // returns to it.
    standing = body->getSpriteFrame();
    runStart = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("h1/run/minhf_00000.png");
    // loopOf looks the animations up by name, so both must be registered before this point.
    runLoop = loopOf(kRunAnimation);
    crouchLoop = loopOf(kCrouchAnimation);

    // The node takes the leg's size, not the body's, so the changing body pictures never alter its
    // box or its anchor point.
    setContentSize(legSize);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void H1_Character::run(bool running) {
    if (!running) {
        body->stopAllActions();
        return;
    }
    // The loop holds frames 1 to 4 only, so frame 0 is set by hand first. If it was not found, the
    // current picture stays until the loop begins.
    if (runStart) {
        body->setSpriteFrame(runStart);
    }
    ReusedAction::runAfresh(body, runLoop);
}

void H1_Character::reset() {
    stopAllActions();
    // The node and its body have separate actions, so both are stopped, and before the picture is
    // set, or a running loop would replace it.
    body->stopAllActions();
    body->setSpriteFrame(standing);
}

void H1_Character::nhun(bool crouching) {
    if (!crouching) {
        body->stopAllActions();
        return;
    }
    ReusedAction::runAfresh(body, crouchLoop);
}

engine::Rect H1_Character::getLegRect() const {
    const engine::Size size = getCharSize();
    // A leg of 40 by 20 with the runner at (100, 50) gives a box from (80, 40) to (120, 60), so
    // half of it lies below the runner's position.
    return {getPositionX() - size.width / 2, getPositionY() - size.height / 2, size.width, size.height};
}

engine::Size H1_Character::getCharSize() const {
    return leg->getContentSize();
}
