/*
 * Plays the runner's hop, fall and return as actions built once in init(). The picture's actions
 * run on the child sprite, while the delayed revival runs on the node itself, so stopping the
 * sprite's actions does not cancel it. die() sets the fallen flag that makes jump() refuse, and
 * setLive() or reset() clears it.
 */
#include "gui/g4/mainGame/G4_Character.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/JumpTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/base/ReusedAction.h"
#include "gui/g4/mainGame/G4_Animations.h"
#include "gui/g4/mainGame/G4_Constants.h"

namespace {

constexpr const char* kRunnerPicture = "g4/C1.png";
constexpr const char* kJumpFrameFormat = "g4/C%d.png";
constexpr const char* kJumpAnimation = "jump";

} // namespace

G4_Character* G4_Character::create() {
    auto* character = new G4_Character();
    return engine::autoreleasedIf(character, character->init());
}

bool G4_Character::init() {
    if (!Node::init()) {
        return false;
    }
    sprite = engine::Sprite::create(kRunnerPicture);
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    addChild(sprite);
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    // Stored first, because the Animate below fetches it from the cache. Its 6 frames of 0.05
    // seconds last as long as the 0.3 second hop.
    g4::storeAnimation(kJumpAnimation, kJumpFrameFormat, g4::kJumpFrames, g4::kJumpFrameDelay, true);
    hop = engine::Spawn::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation(kJumpAnimation)),
        engine::JumpTo::create(g4::kHopTime, sprite->getPosition(), g4::kHopHeight, 1));
    // The delay equals the hop's time, so a hop begun together with the fall has ended when the
    // picture hides.
    fall = engine::Sequence::create(engine::DelayTime::create(g4::kFallDelay), engine::Hide::create(),
                                    engine::DelayTime::create(g4::kHiddenTime));
    blink = engine::Blink::create(g4::kReviveBlinkTime, g4::kReviveBlinks);
    revival = engine::Sequence::create(engine::DelayTime::create(g4::kReviveDelay),
                                       engine::CallFunc::create([this] { setLive(); }));
    return true;
}

bool G4_Character::jump() {
    if (fallen) {
        return false;
    }
    // A hop may be cut off in mid-air or a blink while hidden. The picture is therefore shown, put
    // back at rest and given its first frame, so that the new hop starts from the ground and has
    // the standing picture to restore at its end.
    sprite->stopAllActions();
    sprite->setVisible(true);
    const engine::Size& size = getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(kJumpAnimation);
    if (animation && !animation->getFrames().empty()) {
        sprite->setSpriteFrame(animation->getFrames().front().get());
    }
    sprite->runAction(hop.get());
    return true;
}

void G4_Character::die() {
    fallen = true;
    ReusedAction::runAfresh(sprite, fall.get());
}

void G4_Character::setLive() {
    // A restart can bring the runner back while its fall is still playing.
    sprite->stopAllActions();
    fallen = false;
    // Shown first, since the fall has hidden it and the blink should start from a visible picture.
    sprite->setVisible(true);
    sprite->runAction(blink.get());
}

void G4_Character::reviveLater() {
    ReusedAction::runAfresh(this, revival.get());
}

// Stops the node's actions as well as the sprite's: a pending revival would otherwise call
// setLive() in the new round.
void G4_Character::reset() {
    // The old round's jump, fall, revive or blink must not play on: the runner stands at rest.
    stopAllActions();
    sprite->stopAllActions();
    fallen = false;
    sprite->setVisible(true);
    const engine::Size& size = getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
}
