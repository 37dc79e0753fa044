/*
 * Gives a dragon an endless flight and takes its hat from worn to breaking to gone. createHat
 * borrows a hat from the pool, breakHat plays an animation whose closing callback is takeOffHat,
 * and takeOffHat may also be called directly to cut a break short. The hat pointer is set while
 * the state is on or breaking.
 */
#include "gui/h3/mainGame/H3_Dragon.h"

#include <cassert>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_DragonPool.h"

H3_Dragon* H3_Dragon::create(int color) {
    auto* dragon = new H3_Dragon();
    return engine::autoreleasedIf(dragon, dragon->initWithColor(color));
}

bool H3_Dragon::initWithColor(int code) {
    hatState = h3::kNoHat;
    reserveChildren(2); // the sprite and a hat
    flight = engine::RepeatForever::create(initDragon("h3", code, DragonBoard::kFrameDelay, 1));
    // The cache must already hold "break", which the first H3_DragonPool::getInstance stores.
    hatBreak = engine::Sequence::create(
        engine::Animate::create(engine::AnimationCache::getInstance()->getAnimation("break")),
        engine::CallFunc::create([this] { takeOffHat(); }));
    return init();
}

// Only for a bareheaded dragon: the pointer to a worn hat would be overwritten.
void H3_Dragon::createHat() {
    hatState = h3::kHatOn;
    hat = H3_DragonPool::getInstance()->getHat();
    hat->setPosition(h3::kHatX, h3::kHatY);
    addChild(hat, h3::kHatZ);
}

void H3_Dragon::breakHat() {
    assert(hat && "breakHat needs a dragon that wears a hat");
    hatState = h3::kHatBreaking;
    hat->stopAllActions();
    ReusedAction::runAfresh(hat, hatBreak.get());
}

void H3_Dragon::takeOffHat() {
    if (hat) {
        // Returning detaches the hat with clean-up, which also stops a break still under way.
        H3_DragonPool::getInstance()->returnHat(hat);
        // Cleared so that a second call cannot return the same hat twice.
        hat = nullptr;
    }
    hatState = h3::kNoHat;
}
