#pragma once

#include "app/UserVO.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "tests/support/EngineFixture.h"

/// A game's main view in the scene, one frame after it was added, with 50 coins in an emptied
/// settings store that lives in memory; the store is emptied again afterwards.
template <class GameView> class GameViewFixture : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60; // seconds per frame

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        UserVO::setGold(50);
        view = GameView::create();
        scene()->addChild(view);
        step();
    }

    void TearDown() override {
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    float height() const { return engine::Director::getInstance()->getVisibleSize().height; }

    GameView* view = nullptr;
};
