#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/FrameFigures.h"
#include "bench/support/RenderBenchScenes.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kScreenWidth = 720;   // pixels
constexpr int kScreenHeight = 1280; // pixels
constexpr int kSprites = 200;
constexpr int kTextureSide = 128; // pixels

/// 200 sprites of 10 textures (each texture's sprites together, as under a batch node; some turned,
/// scaled, tinted and faded) and 5 labels, drawn in software at 720 x 1280.
void BM_SyntheticSceneSoftware(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director::getInstance()->reset();
    srand48(1);
    SyntheticScene synthetic = syntheticScene(
        kSprites, kTextureSide, Size(static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)));
    DrawList list;
    synthetic.scene->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
    auto target = SdlOffscreenTarget::create(kScreenWidth, kScreenHeight);
    target->renderFrame(list, 1.0f); // uploads and rasters happen here, once
    FrameFigures figures(target->getRenderer().getTotalStats());
    for (auto _ : state) {
        state.PauseTiming();
        figures.beforeFrame();
        state.ResumeTiming();
        target->renderFrame(list, 1.0f);
        state.PauseTiming();
        figures.afterFrame(list);
        state.ResumeTiming();
    }
    figures.report(state);
    target.reset();
    synthetic = {};
    AutoreleasePool::getInstance().drain();
    setLogSink({});
}
BENCHMARK(BM_SyntheticSceneSoftware)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
