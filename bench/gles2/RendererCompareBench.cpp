// One frame drawn by the GL renderer (Mesa, EGL pbuffer) and by the software renderer, on a phone of
// 720 x 1280 and one of 1080 x 2400: game 8 in play, and a stress scene of 2,000 sprites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FrameFigures.h"
#include "bench/support/Game8InPlay.h"
#include "bench/support/RenderBenchScenes.h"
#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Scene.h"
#include "tests/support/CountedGlFunctions.h"

namespace {

using namespace engine;

constexpr int kGl = 0;
constexpr int kSoftware = 1;
constexpr int kSprites = 2000;
constexpr int kTextureSide = 64; // pixels

/// The renderer of a benchmark, on an off-screen target of the screen's size.
class Target {
public:
    Target(int renderer, int width, int height) {
        if (renderer == kGl) {
            gl = EglOffscreenTarget::create(width, height, &countedGlFunctions);
        } else {
            software = SdlOffscreenTarget::create(width, height);
        }
    }
    bool ok() const { return gl || software; }
    /// Draws a frame and waits until it is drawn.
    void render(const DrawList& list, float scale) {
        if (gl) {
            gl->renderFrame(list, scale);
            gl->getRenderer().finish();
        } else {
            software->renderFrame(list, scale);
        }
    }
    const RenderStats& totalStats() const {
        return gl ? gl->getRenderer().getTotalStats() : software->getRenderer().getTotalStats();
    }

private:
    std::unique_ptr<EglOffscreenTarget> gl;
    std::unique_ptr<SdlOffscreenTarget> software;
};

void setUpScreen(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(static_cast<float>(state.range(1)), static_cast<float>(state.range(2)));
    srand48(1);
    director->runWithScene(Scene::create());
    state.SetLabel(state.range(0) == kGl ? "gl" : "software");
}

/// Game 8 in play, played by the bot: each iteration steps one frame (not timed) and draws it (timed).
void BM_Game8Frame(benchmark::State& state) {
    Game8InPlay game(static_cast<float>(state.range(1)), static_cast<float>(state.range(2)));
    state.SetLabel(state.range(0) == kGl ? "gl" : "software");
    Director* director = Director::getInstance();
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    if (!target.ok()) {
        state.SkipWithError("no renderer on this machine");
        return;
    }
    target.render(director->getDrawList(), director->getFrameScale());
    FrameFigures figures(target.totalStats());
    for (auto _ : state) {
        state.PauseTiming();
        game.step();
        figures.beforeFrame();
        state.ResumeTiming();
        target.render(director->getDrawList(), director->getFrameScale());
        state.PauseTiming();
        figures.afterFrame(director->getDrawList());
        state.ResumeTiming();
    }
    figures.report(state);
}

/// 2,000 sprites of 10 textures of 64 x 64 pixels (each texture's sprites together, as under a batch
/// node; every fifth turned, all scaled 0.5 to 1.5, some tinted and faded) over the visible area and
/// 5 labels, the same list every frame.
void BM_TwoThousandSprites(benchmark::State& state) {
    setUpScreen(state);
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    SyntheticScene synthetic = syntheticScene(kSprites, kTextureSide, visible);
    DrawList list;
    synthetic.scene->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    if (!target.ok()) {
        state.SkipWithError("no renderer on this machine");
        return;
    }
    target.render(list, director->getFrameScale()); // uploads and rasters happen here, once
    FrameFigures figures(target.totalStats());
    for (auto _ : state) {
        state.PauseTiming();
        figures.beforeFrame();
        state.ResumeTiming();
        target.render(list, director->getFrameScale());
        state.PauseTiming();
        figures.afterFrame(list);
        state.ResumeTiming();
    }
    figures.report(state);
    synthetic = {};
    AutoreleasePool::getInstance().drain();
    director->reset();
    setLogSink({});
}

// Arguments: the renderer, the screen's width and height in pixels. Wall time: Mesa draws on threads
// of its own.
void screens(benchmark::internal::Benchmark* benchmark) {
    for (int renderer : {kGl, kSoftware}) {
        benchmark->Args({renderer, 720, 1280});
        benchmark->Args({renderer, 1080, 2400});
    }
    benchmark->ArgNames({"renderer", "width", "height"});
}

BENCHMARK(BM_Game8Frame)->Apply(screens)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandSprites)->Apply(screens)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
