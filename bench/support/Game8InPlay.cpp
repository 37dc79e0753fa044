/*
 * Sets up a repeatable game on the shared Director and advances it at a fixed time step. The
 * constructor builds the scene, hooks the bot into the host loop and plays the warm-up through the
 * same step() that callers use later. Since the Director, settings and log sink are global,
 * construction replaces their state and destruction resets the Director and the sink.
 */
#include "bench/support/Game8InPlay.h"

#include <cstdlib>
#include <string>

#include "app/UserVO.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // seconds
constexpr int kWarmUpFrames = 600;   // ten seconds of play
constexpr float kTapInterval = 0.4f; // seconds between the bot's leaps
constexpr int kCoins = 1000000;      // deaths lead to continues

// The Director is reset first, so the frame size and scene set afterwards apply to the fresh
// state.
H4_MainGameView* startView(float width, float height) {
    engine::setLogSink([](const std::string&) {});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(width, height);
    engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
    srand48(1);
    engine::Settings::getInstance().reset();
    UserVO::setGold(kCoins);
    director->runWithScene(engine::Scene::create());
    H4_MainGameView* view = H4_MainGameView::create();
    director->getRunningScene()->addChild(view);
    return view;
}

} // namespace

// Members initialise in declaration order: startView prepares the Director and the view before the
// bot takes its pointer and the loop its reference.
Game8InPlay::Game8InPlay(float width, float height)
    : view(startView(width, height)), bot(view.get(), 1), loop(*engine::Director::getInstance()) {
    bot.setFixedTapInterval(kTapInterval);
    // The callback captures this, so the object must stay at one address; it is set before the
    // warm-up, whose frames need the bot's taps.
    loop.setBot([this](float dt) { bot.beforeFrame(dt); });
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
    }
}

Game8InPlay::~Game8InPlay() {
    // Gives up this object's reference before the Director is reset, rather than after the
    // destructor body, when members are destroyed.
    view = nullptr;
    engine::Director::getInstance()->reset();
    engine::setLogSink({});
}

void Game8InPlay::step() {
    loop.runFrame(kFrame);
}
