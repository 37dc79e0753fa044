#pragma once

#include <functional>

#include "engine/scene/MenuItemSprite.h"
#include "gui/g3/mainGame/G3_FoodId.h"

/// One of game G3's five food buttons: the food's picture, tinted grey while pressed. A press calls
/// the callback with the button's kind of food.
class G3_FoodBtn : public engine::MenuItemSprite {
public:
    using FoodCallback = std::function<void(G3_FoodId)>;

    /// A new, autoreleased button for kind id; callback may be empty.
    static G3_FoodBtn* create(G3_FoodId id, FoodCallback callback);
    bool init(G3_FoodId id, FoodCallback callback);

    /// The press handler: calls the callback with the id when a callback is set.
    void onBtnClicked(engine::Ref* sender);

    G3_FoodId getId() const { return id; }

    const char* getTypeName() const override { return "G3_FoodBtn"; }

private:
    using engine::MenuItemSprite::init;

    G3_FoodBtn() = default;

    FoodCallback callback;
    G3_FoodId id = G3_FoodId::Food1;
};
