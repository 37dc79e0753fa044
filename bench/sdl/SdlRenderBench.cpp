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
#include "engine/runtime/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kScreenWidth = 720;   // pixels
constexpr int kScreenHeight = 1280; // pixels
constexpr int kTextures = 10;
constexpr int kSprites = 200;
constexpr int kLabels = 5;
constexpr int kTextureSide = 128; // pixels
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// 200 sprites of 10 textures (each texture's sprites together, as under a batch node; some turned,
/// scaled, tinted and faded) and 5 labels, drawn in software at 720 x 1280.
void BM_SyntheticSceneSoftware(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director::getInstance()->reset();
    srand48(1);
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(discTexture(i, kTextureSide));
    }
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(textures[i * kTextures / kSprites].get());
        sprite->setPosition(static_cast<float>(lrand48() % kScreenWidth),
                            static_cast<float>(lrand48() % kScreenHeight));
        sprite->setScale(0.5f + static_cast<float>(lrand48() % 100) / 100.0f);
        if (i % 5 == 0) {
            sprite->setRotation(static_cast<float>(lrand48() % 360));
        }
        if (i % 7 == 0) {
            sprite->setOpacity(160);
            sprite->setColor(Color3B{255, 200, 200});
        }
        scene->addChild(sprite);
    }
    std::vector<Label*> labels;
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::createWithTTF("Score " + std::to_string(i * 100), kFont, 48);
        label->setPosition(360, 200.0f + 200.0f * static_cast<float>(i));
        scene->addChild(label, 10);
        labels.push_back(label);
    }
    DrawList list;
    scene->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
    auto target = SdlOffscreenTarget::create(kScreenWidth, kScreenHeight);
    target->renderFrame(list, 1.0f); // uploads and rasters happen here, once
    FrameFigures figures(target->getRenderer());
    for (auto _ : state) {
        const long before = AllocationCounter::total();
        target->renderFrame(list, 1.0f);
        figures.add(list, AllocationCounter::total() - before);
    }
    figures.report(state);
    target.reset();
    scene = nullptr;
    AutoreleasePool::getInstance().drain();
    setLogSink({});
}
BENCHMARK(BM_SyntheticSceneSoftware)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
