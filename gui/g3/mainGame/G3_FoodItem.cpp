/*
 * Builds a dish once so that it can be refilled many times: init prepares a frame for each food
 * kind and ends with serve, which swaps the frame in and undoes what select hid and flagged.
 */
#include "gui/g3/mainGame/G3_FoodItem.h"

#include <cstdio>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "gui/g3/mainGame/G3_Constants.h"

G3_FoodItem* G3_FoodItem::create(G3_FoodId id) {
    auto* item = new G3_FoodItem();
    return engine::autoreleasedIf(item, item->init(id));
}

bool G3_FoodItem::init(G3_FoodId kind) {
    if (!engine::Node::init()) {
        return false;
    }

    engine::Sprite* dish = engine::Sprite::create("g3/dia.png");
    dish->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    dish->setPosition(0.0f, 0.0f);
    addChild(dish);

    // Slot 2 gets "g3/3.png"; serve picks by the same index, so a refill creates no frame.
    for (size_t kindIndex = 0; kindIndex < pictures.size(); ++kindIndex) {
        char path[32];
        std::snprintf(path, sizeof path, "g3/%d.png", g3::pictureNumber(static_cast<G3_FoodId>(kindIndex)));
        pictures[kindIndex] = engine::SpriteFrame::create(path);
    }
    foodSprite = engine::Sprite::create();
    foodSprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    foodSprite->setPosition(dish->getContentSize().width / 2, g3::kFoodOnDishY);
    dish->addChild(foodSprite);

    setContentSize(dish->getContentSize());
    // Must follow the steps above, as serve uses both foodSprite and pictures.
    serve(kind);
    return true;
}

void G3_FoodItem::serve(G3_FoodId kind) {
    id = kind;
    foodSprite->setSpriteFrame(pictures[static_cast<size_t>(kind)]);
    foodSprite->setVisible(true);
    selected = false;
}

// The id stays as it was, so getId still names the eaten food until the next serve.
void G3_FoodItem::select() {
    foodSprite->setVisible(false);
    selected = true;
}
