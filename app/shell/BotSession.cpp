/*
 * Sets up the process-wide engine state for one game played without a screen, then steps it with
 * the game's bot. The constructor replaces shared state and the destructor resets it, so sessions
 * can follow one another but not overlap. Without a root layer, main view or bot the session still
 * exists, and its frames do nothing.
 */
#include "app/shell/BotSession.h"

#include <cstdlib>

#include "app/shell/GameBots.h"
#include "app/shell/HelloWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kDeadServer = "http://127.0.0.1:1"; // refused at once: no ad reply
constexpr unsigned kBotSeed = 7;

} // namespace

BotSession::BotSession(int game, float width, float height, const std::string& assetRoot)
    : loop(*engine::Director::getInstance()) {
    engine::setLogSink([](const std::string&) {});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(width, height);
    engine::FileUtils::getInstance()->setAssetRoot(assetRoot);
    engine::Audio::set(std::make_unique<engine::SilentAudioEngine>());
    engine::Settings::getInstance().reset();
    srand48(1);
    director->runWithScene(engine::Scene::create());
    HelloWorld* root = HelloWorld::create(game, kDeadServer);
    if (!root) {
        return;
    }
    director->getRunningScene()->addChild(root);
    if (BaseMainGame* view = root->getGameView()) {
        bot = GameBots::make(game, view, kBotSeed);
    }
    if (bot) {
        // The callback holds this session's address, which stays right because the class can be
        // neither copied nor moved.
        loop.setBot([this](float dt) { bot->beforeFrame(dt); });
    }
}

BotSession::~BotSession() {
    // The bot goes first, as its view must outlive it and the reset drops the scene that holds the
    // view.
    bot.reset();
    engine::Director::getInstance()->reset();
    engine::Audio::set(nullptr);
    engine::Settings::getInstance().reset();
    engine::setLogSink({});
}

void BotSession::frame() {
    if (!bot) {
        return;
    }
    loop.runFrame(kFrame);
}

void BotSession::frames(int count) {
    // At kFrame of 1/60 second, frames(120) passes two seconds of game time to the loop.
    for (int i = 0; i < count; ++i) {
        frame();
    }
}
