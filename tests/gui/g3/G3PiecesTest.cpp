/*
 * Tests the dish item and the food button of G3 on their own, without the game view. The item is
 * checked for its node tree, item over dish over food, and for what eating does to it. The button
 * is checked for its pictures, for handing its kind to the callback on release, and for coping
 * with an empty callback.
 */
#include <string>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "gui/g3/mainGame/G3_Constants.h"
#include "gui/g3/mainGame/G3_FoodBtn.h"
#include "gui/g3/mainGame/G3_FoodItem.h"
#include "tests/support/EngineFixture.h"

namespace {

class G3PiecesTest : public EngineFixture {};

TEST_F(G3PiecesTest, ADishCarriesItsFoodUntilTheFoodIsEaten) {
    for (int kind = 0; kind < g3::kFoodKinds; ++kind) {
        SCOPED_TRACE(kind);
        G3_FoodItem* item = G3_FoodItem::create(static_cast<G3_FoodId>(kind));
        scene()->addChild(item);
        // The food hangs under the dish and not under the item, so the item has a single child.
        ASSERT_EQ(item->getChildrenCount(), 1u);
        auto* dish = dynamic_cast<engine::Sprite*>(item->getChildren().front().get());
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(dish->getImagePath(), "g3/dia.png");
        // With dish and item both anchored at the lower left, the item's position is the dish's
        // left edge, and the belt tests can compare it with the screen edge.
        EXPECT_EQ(dish->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(dish->getPosition(), engine::Vec2(0, 0));
        // A plain node would not take its size from a child, so the item has to copy the dish's
        // size for callers that measure it.
        EXPECT_EQ(item->getContentSize(), dish->getContentSize());
        EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(0, 0));

        engine::Sprite* food = item->getFoodSprite();
        EXPECT_EQ(food->getParent(), dish);
        // Kinds count from 0 and pictures from 1: kind 0 shows g3/1.png.
        EXPECT_EQ(food->getImagePath(), "g3/" + std::to_string(kind + 1) + ".png");
        EXPECT_EQ(food->getAnchorPoint(), engine::Vec2(0.5f, 0));
        EXPECT_EQ(food->getPosition(), engine::Vec2(dish->getContentSize().width / 2, 10));
        EXPECT_EQ(static_cast<int>(item->getId()), kind);

        EXPECT_FALSE(item->isSelected());
        EXPECT_TRUE(food->isVisible());
        item->select();
        EXPECT_TRUE(item->isSelected());
        EXPECT_FALSE(food->isVisible());
        EXPECT_TRUE(dish->isVisible()) << "the empty dish rides on";
    }
}

TEST_F(G3PiecesTest, AFoodButtonPassesItsKindAndTurnsGreyWhilePressed) {
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the button's position is also the place to touch on the screen.
    menu->setPosition(0, 0);
    scene()->addChild(menu);
    std::vector<G3_FoodId> pressed;
    G3_FoodBtn* button =
        G3_FoodBtn::create(G3_FoodId::Food4, [&pressed](G3_FoodId id) { pressed.push_back(id); });
    button->setPosition(300, 300);
    menu->addChild(button);
    step();

    auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    auto* selected = dynamic_cast<engine::Sprite*>(button->getSelectedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(normal->getImagePath(), "g3/i4.png");
    EXPECT_EQ(selected->getImagePath(), "g3/i4.png");
    EXPECT_EQ(normal->getColor(), engine::Color3B::WHITE);
    // Both states use the same picture, so the colour is what tells a pressed button from a free
    // one.
    EXPECT_EQ(selected->getColor(), g3::kPressedGrey);
    EXPECT_NE(g3::kPressedGrey, engine::Color3B::WHITE);

    touchDown({300, 300});
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed.empty()) << "a press fires on release";
    touchUp({300, 300});
    // Comparing the whole list proves that one press calls back once, with the button's own kind.
    EXPECT_EQ(pressed, std::vector<G3_FoodId>{G3_FoodId::Food4});
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(G3PiecesTest, AFoodButtonWithoutACallbackDoesNothing) {
    G3_FoodBtn* button = G3_FoodBtn::create(G3_FoodId::Food1, {});
    ASSERT_NE(button, nullptr);
    // Both ways into the callback are tried, through the menu item and directly; each must return
    // without calling the empty one.
    button->activate();
    button->onBtnClicked(button);
    EXPECT_EQ(button->getId(), G3_FoodId::Food1);
}

} // namespace
