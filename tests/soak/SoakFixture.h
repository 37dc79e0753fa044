#pragma once

#include <gtest/gtest.h>

#include "engine/runtime/Settings.h"
#include "tests/support/EngineFixture.h"

/// A headless Director with the settings store emptied before and after, so no run sees another's
/// coins.
class SoakEngineFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
    }
    void TearDown() override {
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }
};

/// For one game (the test's parameter, a GameCatalog number) launched through the root layer.
class SoakFixture : public SoakEngineFixture, public ::testing::WithParamInterface<int> {};
