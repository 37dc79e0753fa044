#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bots/G1Bot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HostLoop.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Scene.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60; // seconds
constexpr int kWarmUpFrames = 3600; // the first minute, in which a game may still allocate

/// A headless engine running game G1 in its scene, played by the bot from round to round.
class Session {
public:
    Session() {
        engine::setLogSink([](const std::string&) {});
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
        engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
        engine::Audio::set(std::make_unique<engine::SilentAudioEngine>());
        srand48(1);
        director->runWithScene(engine::Scene::create());
        view = G1_MainGameView::create();
        director->getRunningScene()->addChild(view);
        bot = std::make_unique<G1Bot>(view);
        loop.setBot([this](float dt) { bot->beforeFrame(dt); });
    }
    ~Session() {
        bot.reset();
        engine::Director::getInstance()->reset();
        engine::setLogSink({});
    }

    void frame() { loop.runFrame(kFrame); }

    G1_MainGameView* view = nullptr;
    std::unique_ptr<G1Bot> bot;
    engine::HostLoop loop{*engine::Director::getInstance()};
};

/// Frames of play: the countdown, a jump every quarter second, items collected and new sets placed.
void BM_G1FrameOfPlay(benchmark::State& state) {
    Session session;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        session.frame();
    }
    const long before = AllocationCounter::total();
    for (auto _ : state) {
        session.frame();
    }
    const long made = AllocationCounter::total() - before;
    state.counters["allocs_after_warm_up"] = static_cast<double>(made);
    state.counters["jumps"] = benchmark::Counter(static_cast<double>(session.bot->getJumps()));
}
BENCHMARK(BM_G1FrameOfPlay);

} // namespace

BENCHMARK_MAIN();
