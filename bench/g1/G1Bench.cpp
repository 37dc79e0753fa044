#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Scene.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "tools/bots/G1Bot.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

// Counts every allocation, so the benchmark can show what a frame of play allocates.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr float kFrame = 1.0f / 60; // seconds
constexpr int kWarmUpFrames = 120;  // past the start screen and the entrance animation

/// A headless engine running game G1 in its scene, played by the bot from round to round.
class Session {
public:
    Session() {
        engine::setLogSink([](const std::string&) {});
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
        engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
        srand48(1);
        director->runWithScene(engine::Scene::create());
        view = G1_MainGameView::create();
        director->getRunningScene()->addChild(view);
        bot = std::make_unique<G1Bot>(view);
    }
    ~Session() {
        bot.reset();
        engine::Director::getInstance()->reset();
        engine::setLogSink({});
    }

    void frame() {
        bot->beforeFrame(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    G1_MainGameView* view = nullptr;
    std::unique_ptr<G1Bot> bot;
};

/// Frames of play: the countdown, a jump every quarter second, items collected and new sets placed.
void BM_G1FrameOfPlay(benchmark::State& state) {
    Session session;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        session.frame();
    }
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        session.frame();
    }
    const long made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["jumps"] = benchmark::Counter(static_cast<double>(session.bot->getJumps()));
}
BENCHMARK(BM_G1FrameOfPlay);

} // namespace

BENCHMARK_MAIN();
