#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "gui/g3/mainGame/G3_FoodId.h"

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine

/// One dish on game G3's belt, with its food. The node has the dish's size and its position is the
/// dish's bottom-left corner; once the food has been eaten (`select`) the empty dish rides on.
class G3_FoodItem : public engine::Node {
public:
    /// A new, autoreleased dish holding food of kind id.
    static G3_FoodItem* create(G3_FoodId id);
    bool init(G3_FoodId id);
    /// Holds food of kind id again, uneaten: a dish from the pool goes back on the belt without
    /// allocating.
    void serve(G3_FoodId id);

    G3_FoodId getId() const { return id; }
    /// The food is eaten: its picture vanishes.
    void select();
    bool isSelected() const { return selected; }

    /// The food picture, a child of the dish picture.
    engine::Sprite* getFoodSprite() const { return foodSprite; }

    const char* getTypeName() const override { return "G3_FoodItem"; }

private:
    using engine::Node::init;

    G3_FoodItem() = default;

    G3_FoodId id = G3_FoodId::Food1;
    engine::Sprite* foodSprite = nullptr; // child of the dish picture
    bool selected = false;
    std::array<engine::RefPtr<engine::SpriteFrame>, g3::kFoodKinds> pictures; // one for each kind
};
