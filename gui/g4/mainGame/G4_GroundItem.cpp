#include "gui/g4/mainGame/G4_GroundItem.h"

#include <cstdio>
#include <cstdlib>

#include "app/SoundManager.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Hide.h"
#include "engine/action/JumpBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Sprite.h"
#include "gui/g4/mainGame/G4_Constants.h"

namespace {

constexpr const char* kGroundPictureFormat = "g4/g%d_%d.png"; // type, then 1 untouched or 2 trodden
constexpr int kUntouched = 1;
constexpr int kTrodden = 2;
constexpr const char* kClockPicture = "g4/clock.png";
constexpr const char* kEffectPicture = "g4/fx1.png";
constexpr const char* kClockSound = "sound/time-pick.mp3";

std::string groundPicture(st_G4_Ground::GroundType type, int state) {
    char path[32];
    std::snprintf(path, sizeof path, kGroundPictureFormat, static_cast<int>(type), state);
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
    ground = record;
    groundSprite = engine::Sprite::create(groundPicture(ground.type, kUntouched));
    const engine::Size picture = groundSprite->getContentSize();
    groundSprite->setPosition(picture.width / 2, picture.height / 2);
    addChild(groundSprite, g4::kGroundSpriteZ);

    if (ground.hasClock == 1) {
        clockSprite = engine::Sprite::create(kClockPicture);
        clockSprite->setPosition(picture.width / 2, picture.height);
        groundSprite->addChild(clockSprite);
    }

    effectSprite = engine::Sprite::create(kEffectPicture);
    addChild(effectSprite, g4::kEffectZ);
    effectSprite->setVisible(false);
    effectSprite->setPosition(picture.width / 2, g4::kEffectY);

    setContentSize(picture);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void G4_GroundItem::jump() {
    groundSprite->setTexture(groundPicture(ground.type, kTrodden));
    effectSprite->setVisible(true);
    puff();
}

void G4_GroundItem::checkItem() {
    puff();
    if (!clockSprite) {
        return;
    }
    SoundManager::getInstance()->playSound(kClockSound);
    clockSprite->runAction(engine::JumpBy::create(g4::kClockJumpTime, engine::Vec2(0.0f, g4::kClockRise),
                                                  g4::kClockJumpHeight, 1));
    clockSprite->runAction(engine::Sequence::create(engine::DelayTime::create(g4::kClockFadeDelay),
                                                    engine::FadeOut::create(g4::kClockFadeTime),
                                                    engine::Hide::create()));
}

void G4_GroundItem::puff() {
    const auto k = static_cast<float>(lrand48() % g4::kDustFadeDraws);
    effectSprite->runAction(
        engine::EaseSineOut::create(engine::ScaleTo::create(g4::kDustScaleTime, g4::kDustScale)));
    effectSprite->runAction(
        engine::EaseSineOut::create(engine::FadeOut::create(g4::kDustFadeTime + g4::kDustFadeStep * k)));
}
