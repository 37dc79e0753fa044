#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/InterfaceJNI.h"
#include "app/RemoteVO.h"
#include "app/UserVO.h"
#include "app/shell/GameBots.h"
#include "app/shell/HelloWorld.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

/// A game launched through the root layer, as the host launches it, and played by its bot; the
/// settings file lives in a fresh folder and starts with kStoredGold coins; RemoteVO starts from
/// known values and call-outs are counted.
class FaultFixture : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60;                          // seconds per frame
    static constexpr int kStoredGold = 37;                           // coins in the file before the launch
    static constexpr unsigned kBotSeed = 5;                          // where the bots that choose tap
    static constexpr const char* kDeadServer = "http://127.0.0.1:1"; // refused at once

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        engine::Settings::getInstance().setFilePath(settingsPath());
        engine::Settings::getInstance().setIntegerForKey(UserVO::kGoldKey, kStoredGold);
        RemoteVO::type = 3;
        RemoteVO::placement = "old";
        RemoteVO::adsKey = "old";
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [this](int, const std::string&) { ++callOuts; });
    }
    void TearDown() override {
        bot.reset();
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod, {});
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    std::string settingsFolder() const { return folder.path() + "/save"; }
    std::string settingsPath() const { return settingsFolder() + "/settings"; }

    /// Launches game (a GameCatalog number) against adServer with its bot; false when this build has no view
    /// or no bot for it.
    bool launch(int game, const std::string& adServer = kDeadServer) {
        root = HelloWorld::create(game, adServer);
        if (!root || !root->getGameView()) {
            return false;
        }
        scene()->addChild(root.get());
        view = root->getGameView();
        bot = GameBots::make(game, view, kBotSeed);
        return bot != nullptr;
    }

    void play(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            bot->beforeFrame(dt);
            step(1, dt);
        }
    }

    /// Plays until the launch's ad request has been answered or has failed. The reply comes from a
    /// real server through the HTTP worker, so this waits with a deadline.
    void playUntilAdReplyHandled() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (root->isAdReplyPending()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the ad request never ended";
            play(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// What a later launch reads: the store loaded afresh from the file.
    int storedGold() {
        engine::Settings::getInstance().setFilePath(settingsPath());
        return engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, -1);
    }

    /// What the bot has seen so far, to compare with later by expectStillPlaying().
    BotResult progress() const { return bot->getResult(); }

    /// The game's view is still in the running scene and the game has moved on since before: a new
    /// game began, or the score changed.
    void expectStillPlaying(const BotResult& before) {
        EXPECT_TRUE(view->isInScene());
        const BotResult now = bot->getResult();
        EXPECT_TRUE(now.games > before.games || now.score != before.score)
            << "neither a new game nor a new score: " << now.games << " games, score " << now.score;
    }

    engine::RefPtr<HelloWorld> root;
    engine::Node* view = nullptr; // the game's main view, held by root
    std::unique_ptr<GameBot> bot;
    int callOuts = 0;

private:
    TempAssetDir folder;
};
