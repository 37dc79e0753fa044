// Every game in play, played by its bot: a headless frame, and the drawing of a frame at two phone
// sizes by the software renderer and by the GL one (Mesa, EGL pbuffer). Benchmark arguments: the game
// number (GameCatalog's), then the screen width and height in pixels; then, for the
// headless frame, whether it fills the draw list, and for the software drawing whether the renderer
// takes its shortcuts (0 is the reference: every quad through SDL_RenderGeometry, as the renderer
// drew before it had them).
#include <benchmark/benchmark.h>

#include "app/shell/BotSession.h"
#include "app/shell/GameCatalog.h"
#include "bench/support/FrameFigures.h"
#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/director/Director.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CountedGlFunctions.h"
#include "tests/support/ProcessAllocationCounter.h"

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
    const long allocationsBefore = ProcessAllocationCounter::total();
    const long newsBefore = AllocationCounter::total();
    for (auto _ : state) {
        session.frame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] =
        static_cast<double>(ProcessAllocationCounter::total() - allocationsBefore) / frames;
    state.counters["newPerFrame"] = static_cast<double>(AllocationCounter::total() - newsBefore) / frames;
}

void finish(SdlOffscreenTarget&) {}
// GL draws behind the caller's back: the frame is timed until it is drawn.
void finish(EglOffscreenTarget& target) {
    target.getRenderer().finish();
}

/// The benchmark's game (its first argument) in play on a screen of the next two, drawn a frame an
/// iteration on the target makeTarget(width, height) gives (renderFrame(list, scale), then finish());
/// stepping the frame is not timed.
template <class MakeTarget> void drawFramesOfPlay(benchmark::State& state, MakeTarget&& makeTarget) {
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    BotSession session(static_cast<int>(state.range(0)), static_cast<float>(width),
                       static_cast<float>(height), MINIGAMES_BENCH_ASSET_DIR);
    if (!session.isPlayable()) {
        state.SkipWithError("no bot for this game");
        return;
    }
    session.frames(kWarmUpFrames);
    auto target = makeTarget(width, height);
    if (!target) {
        state.SkipWithError("no renderer of this kind on this machine");
        return;
    }
    Director* director = Director::getInstance();
    auto draw = [&] {
        target->renderFrame(director->getDrawList(), director->getFrameScale());
        finish(*target);
    };
    draw();
    FrameFigures figures(target->getRenderer().getTotalStats());
    for (auto _ : state) {
        state.PauseTiming();
        session.frame();
        figures.beforeFrame();
        state.ResumeTiming();
        draw();
        state.PauseTiming();
        figures.afterFrame(director->getDrawList());
        state.ResumeTiming();
    }
    figures.report(state);
}

/// The software drawing of one frame of play.
void BM_GameDrawSoftware(benchmark::State& state) {
    drawFramesOfPlay(state, [&state](int width, int height) {
        auto target = SdlOffscreenTarget::create(width, height);
        if (target) {
            target->getRenderer().setShortcuts(state.range(3) != 0);
        }
        return target;
    });
}

/// The GL drawing of one frame of play, on Mesa through an EGL pbuffer, counting what the driver
/// allocates apart; wall time, as Mesa draws on threads of its own.
void BM_GameDrawGl(benchmark::State& state) {
    drawFramesOfPlay(state, [](int width, int height) {
        return EglOffscreenTarget::create(width, height, &countedGlFunctions);
    });
}

void phoneSizesWithAndWithoutShortcuts(benchmark::internal::Benchmark* bench) {
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        for (int shortcuts : {1, 0}) {
            bench->Args({game, 720, 1280, shortcuts});
            bench->Args({game, 1080, 2400, shortcuts});
        }
    }
}

void phoneSizes(benchmark::internal::Benchmark* bench) {
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        bench->Args({game, 720, 1280});
        bench->Args({game, 1080, 2400});
    }
}

void phoneSizesWithAndWithoutList(benchmark::internal::Benchmark* bench) {
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        bench->Args({game, 720, 1280, 1});
        bench->Args({game, 720, 1280, 0});
        bench->Args({game, 1080, 2400, 1});
    }
}

BENCHMARK(BM_GameFrameHeadless)->Apply(phoneSizesWithAndWithoutList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDrawSoftware)->Apply(phoneSizesWithAndWithoutShortcuts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDrawGl)->Apply(phoneSizes)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
