/*
 * Shows the player's picture and moves it with a single jump action, which updatePosition aims at
 * the cell held by GameLogic before each run.
 */
#include "gui/g1/mainGame/G1_Character.h"

#include "engine/action/EaseSineInOut.h"
#include "engine/action/JumpTo.h"
#include "engine/scene/Sprite.h"
#include "gui/g1/mainGame/G1_Constants.h"
#include "gui/g1/mainGame/GameLogic.h"

G1_Character* G1_Character::create() {
    auto* character = new G1_Character();
    return engine::autoreleasedIf(character, character->init());
}

bool G1_Character::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::Sprite* picture = engine::Sprite::create("common/cha.png");
    picture->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setPosition(0.0f, 0.0f);
    addChild(picture);
    hop = engine::JumpTo::create(g1::kJumpTime, engine::Vec2::ZERO, g1::kJumpHeight, 1);
    jump = engine::EaseSineInOut::create(hop);
    return true;
}

void G1_Character::updatePosition() {
    // The jump is reused, so its last run must stop before hop gets a new destination. Stopping
    // may also cut a blink while the picture is hidden, hence the setVisible after it.
    stopAllActions();
    setVisible(true);
    hop->setDestination(GameLogic::getInstance()->getPosition());
    runAction(jump);
}
