/*
 * Shows one ground of the row, with its clock and dust puff, and is built to be reused for one
 * record after another. init() makes the pictures and actions once, and setGround() wipes what the
 * last use left behind. land() only schedules checkItem(), which runs when the hop comes down,
 * while jump() changes the picture at once. The time a clock adds is counted in the game's rules,
 * not here.
 */
#include "gui/g4/mainGame/G4_GroundItem.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Hide.h"
#include "engine/action/JumpBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/base/ReusedAction.h"
#include "gui/g4/mainGame/G4_Constants.h"

namespace {

constexpr const char* kGroundPictureFormat = "g4/g%d_%d.png"; // type, then 1 untouched or 2 trodden
constexpr int kUntouched = 1;
constexpr int kTrodden = 2;
constexpr const char* kClockPicture = "g4/clock.png";
constexpr const char* kEffectPicture = "g4/fx1.png";
const std::string kClockSound = "sound/time-pick.mp3";

// Type 2 in the trodden state gives "g4/g2_2.png".
std::string groundPicture(int type, int state) {
    char path[32];
    std::snprintf(path, sizeof path, kGroundPictureFormat, type, state);
    return path;
}

} // namespace

G4_GroundItem* G4_GroundItem::create(const st_G4_Ground& ground) {
    auto* item = new G4_GroundItem();
    return engine::autoreleasedIf(item, item->init(ground));
}

bool G4_GroundItem::init(const st_G4_Ground& record) {
    if (!Node::init()) {
        return false;
    }
    // Ground types count from 1 and the arrays from 0, so type 3 is at index 2; setGround() and
    // jump() use the same shift.
    for (int type = 1; type <= kGroundTypes; ++type) {
        const auto i = static_cast<size_t>(type - 1);
        untouchedPictures[i] = engine::SpriteFrame::create(groundPicture(type, kUntouched));
        troddenPictures[i] = engine::SpriteFrame::create(groundPicture(type, kTrodden));
    }
    groundSprite = engine::Sprite::create();
    addChild(groundSprite, g4::kGroundSpriteZ);
    clockSprite = engine::Sprite::create(kClockPicture);
    // The clock is a child of the ground picture, so its position is in that picture's
    // coordinates.
    groundSprite->addChild(clockSprite);
    effectSprite = engine::Sprite::create(kEffectPicture);
    addChild(effectSprite, g4::kEffectZ);

    // Landing and leaving each own a set of actions, so neither has to share an action object with
    // the other. Fade k lasts 0.8 + 0.1 * k seconds: 0.8 for k = 0 and 2.7 for k = 19.
    for (Puff* actions : {&landingPuff, &leavingPuff}) {
        actions->grow =
            engine::EaseSineOut::create(engine::ScaleTo::create(g4::kDustScaleTime, g4::kDustScale));
        for (size_t k = 0; k < actions->fades.size(); ++k) {
            actions->fades[k] = engine::EaseSineOut::create(
                engine::FadeOut::create(g4::kDustFadeTime + g4::kDustFadeStep * static_cast<float>(k)));
        }
    }
    landing = engine::Sequence::create(engine::DelayTime::create(g4::kLandingDelay),
                                       engine::CallFunc::create([this] { checkItem(); }));
    clockJump = engine::JumpBy::create(g4::kClockJumpTime, engine::Vec2(0.0f, g4::kClockRise),
                                       g4::kClockJumpHeight, 1);
    // Delay and fade end at 0.69 seconds, just before the 0.7 second jump does, so the clock is
    // gone by the time it would come to rest.
    clockFade = engine::Sequence::create(engine::DelayTime::create(g4::kClockFadeDelay),
                                         engine::FadeOut::create(g4::kClockFadeTime), engine::Hide::create());

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Comes last because it needs the sprites and pictures made above; until then the ground
    // sprite has no picture.
    setGround(record);
    return true;
}

void G4_GroundItem::setGround(const st_G4_Ground& record) {
    assert(record.type != st_G4_Ground::GAP && "setGround: a gap has no ground item");
    ground = record;
    // Cancels a landing still waiting from the item's former place, which would otherwise run
    // checkItem() for the new record.
    stopAllActions();
    groundSprite->setSpriteFrame(untouchedPictures[static_cast<size_t>(ground.type - 1)].get());
    // Read after the new frame is set, since the size comes from it and the positions below depend
    // on it.
    const engine::Size picture = groundSprite->getContentSize();
    groundSprite->setPosition(picture.width / 2, picture.height / 2);

    clockSprite->stopAllActions();
    clockSprite->setVisible(ground.hasClock == 1);
    clockSprite->setOpacity(255);
    clockSprite->setPosition(picture.width / 2, picture.height);

    // A puff leaves the sprite scaled up and faded, so both are put back for the next use.
    effectSprite->stopAllActions();
    effectSprite->setVisible(false);
    effectSprite->setScale(1.0f);
    effectSprite->setOpacity(255);
    effectSprite->setPosition(picture.width / 2, g4::kEffectY);

    // G4_Bg::eraseGround() reads this width to tell when the item has left the screen.
    setContentSize(picture);
}

// Waits 0.33 seconds, slightly longer than the 0.3 second hop.
void G4_GroundItem::land() {
    ReusedAction::runAfresh(this, landing.get());
}

void G4_GroundItem::jump() {
    groundSprite->setSpriteFrame(troddenPictures[static_cast<size_t>(ground.type - 1)].get());
    effectSprite->setVisible(true);
    puff(leavingPuff);
}

void G4_GroundItem::checkItem() {
    puff(landingPuff);
    if (ground.hasClock != 1) {
        return;
    }
    SoundManager::getInstance()->playSound(kClockSound);
    // The rise and the fade are separate actions so that they run side by side on the clock.
    ReusedAction::runAfresh(clockSprite, clockJump.get());
    ReusedAction::runAfresh(clockSprite, clockFade.get());
}

void G4_GroundItem::puff(const Puff& actions) {
    // The draw runs from 0 to 19 and is used directly as an index, so fades must hold at least
    // kDustFadeDraws entries.
    const auto k = static_cast<size_t>(lrand48() % g4::kDustFadeDraws);
    ReusedAction::runAfresh(effectSprite, actions.grow.get());
    ReusedAction::runAfresh(effectSprite, actions.fades[k].get());
}
