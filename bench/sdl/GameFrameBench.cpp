// Every game in play, played by its bot: a headless frame, and the software drawing of a frame at
// two phone sizes. Benchmark arguments: the game number (1 to 8: G1..G4, H1..H4), then the screen
// width and height in pixels; then, for the headless frame, whether it fills the draw list, and for
// the drawing whether the renderer takes its shortcuts (0 is the reference: every quad through
// SDL_RenderGeometry, as the renderer drew before it had them).
#include <benchmark/benchmark.h>

#include "app/shell/BotSession.h"
#include "bench/support/FrameFigures.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/runtime/Director.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kWarmUpFrames = 600; // ten seconds: past the start screen, the actors on screen

/// One frame of play (the bot's taps, actions, schedules, the game, the visit), headless.
void BM_GameFrameHeadless(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0));
    BotSession session(game, static_cast<float>(state.range(1)), static_cast<float>(state.range(2)),
                       MINIGAMES_BENCH_ASSET_DIR);
    if (!session.isPlayable()) {
        state.SkipWithError("no bot for this game");
        return;
    }
    session.frames(kWarmUpFrames);
    Director::getInstance()->setDrawListRecording(state.range(3) != 0);
    const long before = AllocationCounter::total();
    for (auto _ : state) {
        session.frame();
    }
    state.counters["allocsPerFrame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::total() - before) / static_cast<double>(state.iterations()));
}

/// The software drawing of one frame of play; stepping the frame is not timed.
void BM_GameDrawSoftware(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    BotSession session(game, static_cast<float>(width), static_cast<float>(height),
                       MINIGAMES_BENCH_ASSET_DIR);
    if (!session.isPlayable()) {
        state.SkipWithError("no bot for this game");
        return;
    }
    session.frames(kWarmUpFrames);
    Director* director = Director::getInstance();
    auto target = SdlOffscreenTarget::create(width, height);
    target->getRenderer().setShortcuts(state.range(3) != 0);
    target->renderFrame(director->getDrawList(), director->getFrameScale());
    FrameFigures figures(target->getRenderer());
    for (auto _ : state) {
        state.PauseTiming();
        session.frame();
        const long before = AllocationCounter::total();
        state.ResumeTiming();
        target->renderFrame(director->getDrawList(), director->getFrameScale());
        state.PauseTiming();
        figures.add(director->getDrawList(), AllocationCounter::total() - before);
        state.ResumeTiming();
    }
    figures.report(state);
}

void phoneSizesWithAndWithoutShortcuts(benchmark::internal::Benchmark* bench) {
    for (int game = 1; game <= 8; ++game) {
        for (int shortcuts : {1, 0}) {
            bench->Args({game, 720, 1280, shortcuts});
            bench->Args({game, 1080, 2400, shortcuts});
        }
    }
}

void phoneSizesWithAndWithoutList(benchmark::internal::Benchmark* bench) {
    for (int game = 1; game <= 8; ++game) {
        bench->Args({game, 720, 1280, 1});
        bench->Args({game, 720, 1280, 0});
        bench->Args({game, 1080, 2400, 1});
    }
}

BENCHMARK(BM_GameFrameHeadless)->Apply(phoneSizesWithAndWithoutList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDrawSoftware)->Apply(phoneSizesWithAndWithoutShortcuts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
