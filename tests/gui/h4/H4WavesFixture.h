#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "gui/h4/mainGame/H4_WaveSpawner.h"
#include "tests/support/EngineFixture.h"

/// The waves of game H4 without the main view: a spawner bringing them into a world layer of the
/// scene, between walls kWall points wide.
class H4WavesFixture : public EngineFixture {
protected:
    static constexpr float kWall = 60.0f; // points
    static constexpr float kTop = 900.0f; // points: where the waves come in

    void SetUp() override {
        EngineFixture::SetUp();
        world = engine::Layer::create();
        scene()->addChild(world);
        spawner.setShaft(world, kWall);
    }

    void TearDown() override {
        spawner.returnAll();
        EngineFixture::TearDown();
    }

    float width() const { return engine::Director::getInstance()->getVisibleSize().width; }
    float leftLane() const { return kWall + 50.0f; }
    float rightLane() const { return width() - kWall - 50.0f; }

    engine::Layer* world = nullptr;
    H4_WaveSpawner spawner;
};
