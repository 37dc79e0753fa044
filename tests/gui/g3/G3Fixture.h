#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/g3/mainGame/G3_Constants.h"
#include "gui/g3/mainGame/G3_FoodBtn.h"
#include "gui/g3/mainGame/G3_FoodItem.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "tests/support/EngineFixture.h"

/// Game G3 in the scene of a screen width wide, pressed where a player presses.
class G3Fixture : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 64; // seconds per frame, exact in binary

    void SetUp() override { EngineFixture::SetUp(); }

    /// Creates the view; call once per test, after setScreenSize if the test wants another screen.
    void createView() {
        view = G3_MainGameView::create();
        scene()->addChild(view);
        step(1, kDt);
    }

    /// A fresh engine on a screen width x 1280 pixels, with the view in its scene.
    void createViewOnScreen(float width) {
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        setScreenSize(width, 1280);
        createView();
    }

    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }

    static engine::Vec2 worldOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    void start() {
        pressText("START GAME");
        step(1, kDt);
    }
    void pressFood(G3_FoodId id) { press(view->getFoodBtns()[static_cast<size_t>(id)]); }
    /// The oldest dish that still holds food, or null.
    G3_FoodItem* nextOrder() const {
        for (const auto& food : view->getFoods()) {
            if (!food->isSelected()) {
                return food.get();
            }
        }
        return nullptr;
    }
    /// The right button for the order, pressed.
    void feed() {
        ASSERT_NE(nextOrder(), nullptr);
        pressFood(nextOrder()->getId());
    }
    /// A kind that differs from the order.
    G3_FoodId wrongKind() const {
        return static_cast<G3_FoodId>((static_cast<int>(nextOrder()->getId()) + 1) % g3::kFoodKinds);
    }

    /// The kinds of the next n dishes, as the game will draw them from the generator now.
    static std::vector<G3_FoodId> upcomingKinds(int n) {
        std::vector<G3_FoodId> kinds;
        for (int i = 0; i < n; ++i) {
            kinds.push_back(static_cast<G3_FoodId>(lrand48() % g3::kFoodKinds));
        }
        return kinds;
    }

    std::vector<float> dishWorldXs() const {
        std::vector<float> xs;
        for (const auto& food : view->getFoods()) {
            xs.push_back(worldOf(food).x);
        }
        return xs;
    }

    static engine::NullAudioEngine* audio() {
        return dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    }

    std::string timeText() const { return view->getTimeLabel()->getString(); }
    std::string scoreText() const { return view->getScoreLabel()->getString(); }

    G3_MainGameView* view = nullptr;
};
