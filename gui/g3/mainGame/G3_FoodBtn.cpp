/*
 * Turns one food kind into a menu button: init builds both button pictures from the same file and
 * gives the base class a lambda that leads a press through onBtnClicked to the stored callback.
 */
#include "gui/g3/mainGame/G3_FoodBtn.h"

#include <cstdio>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "gui/g3/mainGame/G3_Constants.h"

G3_FoodBtn* G3_FoodBtn::create(G3_FoodId id, FoodCallback callback) {
    auto* button = new G3_FoodBtn();
    return engine::autoreleasedIf(button, button->init(id, std::move(callback)));
}

bool G3_FoodBtn::init(G3_FoodId kind, FoodCallback onPressed) {
    char path[32];
    std::snprintf(path, sizeof path, "g3/i%d.png", g3::pictureNumber(kind));
    engine::Sprite* pressed = engine::Sprite::create(path);
    pressed->setColor(g3::kPressedGrey);
    if (!initWithNormalSprite(engine::Sprite::create(path), pressed, nullptr,
                              [this](engine::Ref* sender) { onBtnClicked(sender); })) {
        return false;
    }
    // The handler reads callback and id only when a press arrives, so they can be stored after the
    // base init.
    callback = std::move(onPressed);
    id = kind;
    return true;
}

void G3_FoodBtn::onBtnClicked(engine::Ref*) {
    if (callback) {
        callback(id);
    }
}
