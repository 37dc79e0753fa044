/*
 * Draws the player's figure from a looped body sprite with a bubble over it, and derives its hit
 * boxes from its position. The bubble's visibility doubles as the state: setInball() writes it,
 * isInball() reads it back, and no separate flag exists. setDie() leaves the body on a still
 * picture; revive() undoes that and restarts the bubble's pulse, so one object can serve again.
 */
#include "gui/h4/mainGame/H4_Char.h"

#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/h4/mainGame/H4_ActorUtil.h"
#include "gui/h4/mainGame/H4_Constants.h"

namespace {

// Boxes of the four poses, as offsets from the figure's position and sizes, in points.
constexpr engine::Rect kLeftPose{-30.0f, -23.0f, 95.0f, 80.0f};
// Spans 70 points left to 25 right of the position, where the left pose spans 30 left to 65 right.
constexpr engine::Rect kRightPose{-70.0f, -23.0f, 95.0f, 80.0f};
// In flight the sizes swap to 80 by 95, and the box runs from 63 points below the position to 32
// above.
constexpr engine::Rect kJumpLeftPose{-60.0f, -63.0f, 80.0f, 95.0f};
constexpr engine::Rect kJumpRightPose{-20.0f, -63.0f, 80.0f, 95.0f};

} // namespace

H4_Char* H4_Char::create() {
    auto* runner = new H4_Char();
    return engine::autoreleasedIf(runner, runner->init());
}

bool H4_Char::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);

    body.attach(this, "h4/cha0.png", "c_run");
    deadFrame = engine::SpriteFrame::create("h4/cha.png");

    bubble = engine::Sprite::create("h4/v_big.png");
    bubble->setVisible(false);
    addChild(bubble);
    // The field holds its own reference, so the action outlives stopAllActions() and revive() can
    // run the same object again.
    pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(h4::kBubblePulseTime, h4::kBubbleScaleUp),
                                 engine::ScaleTo::create(h4::kBubblePulseTime, h4::kBubbleScaleDown)));
    bubble->runAction(pulse);
    return true;
}

void H4_Char::run() {
    body.restart();
}

void H4_Char::revive() {
    stopAllActions();
    setSkewY(0.0f);
    // Stopped first, so that the one pulse is not started while it still runs. The scale returns
    // to 1 because the pulse may have been cut off anywhere between 0.9 and 1.1.
    bubble->stopAllActions();
    bubble->setVisible(false);
    bubble->setScale(1.0f);
    bubble->runAction(pulse);
    run();
}

// The animation has to stop before the picture changes, or its next frame would replace the dead
// picture.
void H4_Char::setDie() {
    body.get()->stopAllActions();
    body.get()->setSpriteFrame(deadFrame);
}

void H4_Char::setInball(bool inBall) {
    bubble->setVisible(inBall);
}

bool H4_Char::isInball() const {
    return bubble->isVisible();
}

const engine::Size& H4_Char::getContentSize() const {
    return body.getContentSize();
}

engine::Rect H4_Char::getCharRect() const {
    return body.boxAround(getPosition());
}

// Moves a pose to the figure: at (100, 200) the left pose gives a box with its origin at (70,
// 177), still 95 by 80.
engine::Rect H4_Char::offsetRect(const engine::Rect& pose) const {
    return {getPositionX() + pose.origin.x, getPositionY() + pose.origin.y, pose.size.width,
            pose.size.height};
}

engine::Rect H4_Char::getLeftRect() const {
    return offsetRect(kLeftPose);
}
engine::Rect H4_Char::getRightRect() const {
    return offsetRect(kRightPose);
}
engine::Rect H4_Char::getCharRectOnJumpL() const {
    return offsetRect(kJumpLeftPose);
}
engine::Rect H4_Char::getCharRectOnJumpR() const {
    return offsetRect(kJumpRightPose);
}
