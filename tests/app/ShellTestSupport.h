#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackAdServer.h"
#include "app/InterfaceJNI.h"
#include "app/RemoteVO.h"
#include "app/shell/HelloWorld.h"
#include "engine/director/Director.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

/// A headless engine with a settings file in a fresh folder, a loopback ad server and a recorder of
/// host call-outs. RemoteVO starts from its initial values.
class ShellFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        engine::Settings::getInstance().setFilePath(settingsPath());
        RemoteVO::type = 0;
        RemoteVO::placement.clear();
        RemoteVO::adsKey.clear();
        engine::HostBridge::setDesktopHandler(
            InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
            [this](int id, const std::string& json) { calls.emplace_back(id, json); });
    }
    void TearDown() override {
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod, {});
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    std::string settingsPath() const { return folder.path() + "/settings"; }

    /// What a later launch reads: the store loaded afresh from the file.
    int storedGold() {
        engine::Settings::getInstance().setFilePath(settingsPath());
        return engine::Settings::getInstance().getIntegerForKey("gold", -12345);
    }

    /// Steps frames until every ad request of root has been answered and handled. The reply comes
    /// from a real server through the HTTP worker, so this waits with a deadline.
    void awaitReplies(const HelloWorld* root) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (root->isAdReplyPending()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the ad reply never arrived";
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackAdServer server;
    std::vector<std::pair<int, std::string>> calls;

private:
    TempAssetDir folder;
};
