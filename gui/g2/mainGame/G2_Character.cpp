/*
 * Animates the character with actions that init builds once and later calls aim through
 * setDestination before running them. Hops and the fall run on the node while the blink runs on
 * the child picture, so the two can overlap, and both have to be checked or stopped.
 */
#include "gui/g2/mainGame/G2_Character.h"

#include <algorithm>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineInOut.h"
#include "engine/action/JumpTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "gui/g2/mainGame/G2_Constants.h"

G2_Character* G2_Character::create() {
    auto* character = new G2_Character();
    return engine::autoreleasedIf(character, character->init());
}

bool G2_Character::init() {
    if (!Node::init()) {
        return false;
    }
    sprite = engine::Sprite::create("common/cha.png");
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(size.width / 2, size.height / 2);
    addChild(sprite);
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    hop = engine::JumpTo::create(g2::kJumpTime, engine::Vec2::ZERO, g2::kJumpHeight, 1);
    jumpAction = engine::EaseSineInOut::create(hop.get());
    trapHop = engine::JumpTo::create(g2::kJumpTime, engine::Vec2::ZERO, g2::kJumpHeight, 1);
    // The callback reads landingX when the hop ends, which lets one prebuilt action serve each
    // trap jump.
    trapJump = engine::Sequence::create(engine::EaseSineInOut::create(trapHop.get()),
                                        engine::CallFunc::create([this] { setPositionX(landingX); }));
    // The delay equals the hop's length, so the blinking starts on landing: 0.2 s of waiting, then
    // 0.5 s of blinks.
    blink = engine::Sequence::create(engine::DelayTime::create(g2::kJumpTime),
                                     engine::Blink::create(g2::kBlinkTime, g2::kBlinks));
    fallHop = engine::JumpTo::create(g2::kFallTime, engine::Vec2::ZERO, g2::kFallHeight, 1);
    fall = engine::EaseSineInOut::create(fallHop.get());
    return true;
}

void G2_Character::jump(bool toLeft, float x) {
    sprite->setFlippedX(toLeft);
    sprite->setVisible(true);
    sprite->setOpacity(255);
    setVisible(true);
    setOpacity(255);
    hop->setDestination(engine::Vec2(x, getPositionY()));
    ReusedAction::runAfresh(this, jumpAction.get());
}

void G2_Character::jumpToTrap(bool toLeft, float x) {
    // From x 300 a jump to the left lands at 300 - 140 = 160, one to the right at 440.
    const float trapX = getPositionX() + (toLeft ? -g2::kTrapShift : g2::kTrapShift);
    trapHop->setDestination(engine::Vec2(trapX, getPositionY()));
    landingX = x;
    ReusedAction::runAfresh(this, trapJump.get());
    ReusedAction::runAfresh(sprite, blink.get());
}

void G2_Character::overTime() {
    // The fall ends out of sight: lower than kFallY when the character is taller than the drop
    // below the screen's edge, or when its parent is shrunk and lifted to fit a narrow screen.
    float fallY = g2::kFallY;
    if (const engine::Node* holder = getParent()) {
        const float screenBottom = holder->convertToNodeSpace(engine::Vec2(0.0f, 0.0f)).y;
        // Brings the character's top edge to the screen's bottom or lower: with the anchor at the
        // feet (0), a height of 120 and the bottom at 0, this gives min(-100, 0 - 120) = -120.
        fallY = std::min(fallY, screenBottom - (1 - getAnchorPoint().y) * getContentSize().height);
    }
    fallHop->setDestination(engine::Vec2(getPositionX(), fallY));
    ReusedAction::runAfresh(this, fall.get());
}

void G2_Character::reset() {
    stopAllActions();
    sprite->stopAllActions();
    // Stopping a blink midway can leave the picture hidden, hence the restore after the stop. The
    // position stays as it was.
    sprite->setVisible(true);
    sprite->setOpacity(255);
    setVisible(true);
    setOpacity(255);
}

bool G2_Character::isJumping() const {
    // After a trap the picture's action lasts 0.7 s, longer than the node's 0.2 s hop.
    return getNumberOfRunningActions() > 0 || sprite->getNumberOfRunningActions() > 0;
}
