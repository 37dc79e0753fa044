#pragma once

#include <string>
#include <vector>

#include "app/InterfaceJNI.h"
#include "engine/host/HostBridge.h"
#include "tests/gui/base/ProbeGame.h"
#include "tests/support/EngineFixture.h"

/// The engine fixture plus what the screen tests share: a probe game in the scene, whose host
/// call-outs land in its journal.
class FrameworkFixture : public EngineFixture {
protected:
    /// Host call-outs land in the current game's journal as "callOut <id>", in order with its hooks.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [this](int id, const std::string&) {
                                                  ASSERT_NE(game, nullptr);
                                                  game->journal.push_back("callOut " + std::to_string(id));
                                              });
    }
    void TearDown() override {
        engine::HostBridge::clearDesktopHandlers();
        EngineFixture::TearDown();
    }

    ProbeGame* addGame(ProbeGame::Screens screens) {
        game = ProbeGame::create(std::move(screens));
        scene()->addChild(game);
        step();
        return game;
    }

    template <class T> size_t countInTree() const { return findAll<T>().size(); }

    ProbeGame* game = nullptr;
};
