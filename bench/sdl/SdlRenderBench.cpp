#include <benchmark/benchmark.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

#ifdef MINIGAMES_BENCH_HAVE_H4
#include "app/UserVO.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tools/bots/H4Bot.h"
#endif

namespace {

using namespace engine;

constexpr int kScreenWidth = 720;   // pixels
constexpr int kScreenHeight = 1280; // pixels
constexpr int kTextures = 10;
constexpr int kSprites = 200;
constexpr int kLabels = 5;
constexpr int kTextureSide = 128; // pixels
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

RefPtr<Texture> makeTexture(int index) {
    std::vector<uint8_t> pixels;
    pixels.reserve(kTextureSide * kTextureSide * 4);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            // A disc with a soft edge: transparent corners, as sprite art has.
            int dx = x - kTextureSide / 2;
            int dy = y - kTextureSide / 2;
            bool inside = dx * dx + dy * dy < kTextureSide * kTextureSide / 4;
            pixels.insert(pixels.end(),
                          {uint8_t(index * 25), uint8_t(x * 2), uint8_t(y * 2), uint8_t(inside ? 255 : 0)});
        }
    }
    return Texture::create("bench" + std::to_string(index), kTextureSide, kTextureSide, std::move(pixels));
}

/// What a frame shows: distinct textures (solid colour counting as one) and labels.
int texturesAndLabelsOnScreen(const DrawList& list) {
    std::set<const void*> textures;
    for (const DrawQuad& quad : list.getQuads()) {
        textures.insert(quad.texture);
    }
    return static_cast<int>(textures.size() + list.getTexts().size());
}

/// The timed frames' figures; before holds the renderer's totals from before them.
void reportFrames(benchmark::State& state, SdlOffscreenTarget& target, const RenderStats& before,
                  const DrawList& lastList, long allocated, long frames) {
    const RenderStats& totals = target.getRenderer().getTotalStats();
    auto perFrame = [frames](long count) {
        return frames ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    state.counters["drawCalls"] = target.getRenderer().getFrameStats().drawCalls;
    state.counters["texturesAndLabels"] = texturesAndLabelsOnScreen(lastList);
    state.counters["uploadsPerFrame"] = perFrame(totals.textureUploads - before.textureUploads);
    state.counters["rastersPerFrame"] = perFrame(totals.labelRasters - before.labelRasters);
    state.counters["allocsPerFrame"] = perFrame(allocated);
}

/// 200 sprites of 10 textures (each texture's sprites together, as under a batch node; some turned,
/// scaled, tinted and faded) and 5 labels, drawn in software at 720 x 1280.
void BM_SyntheticSceneSoftware(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director::getInstance()->reset();
    srand48(1);
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(makeTexture(i));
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
    const RenderStats before = target->getRenderer().getTotalStats();
    long allocationsBefore = AllocationCounter::total();
    long frames = 0;
    for (auto _ : state) {
        target->renderFrame(list, 1.0f);
        ++frames;
    }
    reportFrames(state, *target, before, list, AllocationCounter::total() - allocationsBefore, frames);
    target.reset();
    scene = nullptr;
    AutoreleasePool::getInstance().drain();
    setLogSink({});
}
BENCHMARK(BM_SyntheticSceneSoftware)->Unit(benchmark::kMillisecond);

#ifdef MINIGAMES_BENCH_HAVE_H4
constexpr float kFrame = 1.0f / 60; // seconds
constexpr int kWarmUpFrames = 600;  // ten seconds of play: enemies on screen, pools filled

/// Game 8 in play, played by the bot: every iteration steps one frame (not timed) and draws it in
/// software at 720 x 1280 (timed).
void BM_Game8InPlaySoftware(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(kScreenWidth, kScreenHeight);
    FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
    srand48(1);
    Settings::getInstance().reset();
    UserVO::setGold(1000000);
    director->runWithScene(Scene::create());
    RefPtr<H4_MainGameView> view = H4_MainGameView::create();
    director->getRunningScene()->addChild(view.get());
    H4Bot bot(view.get(), 1);
    bot.setFixedTapInterval(0.4f);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        bot.beforeFrame(kFrame);
        director->mainLoop(kFrame);
    }
    auto target = SdlOffscreenTarget::create(kScreenWidth, kScreenHeight);
    target->renderFrame(director->getDrawList(), director->getFrameScale());
    const RenderStats before = target->getRenderer().getTotalStats();
    long allocated = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bot.beforeFrame(kFrame);
        director->mainLoop(kFrame);
        long before = AllocationCounter::total();
        state.ResumeTiming();
        target->renderFrame(director->getDrawList(), director->getFrameScale());
        state.PauseTiming();
        allocated += AllocationCounter::total() - before;
        ++frames;
        state.ResumeTiming();
    }
    reportFrames(state, *target, before, director->getDrawList(), allocated, frames);
    target.reset();
    view = nullptr;
    director->reset();
    setLogSink({});
}
BENCHMARK(BM_Game8InPlaySoftware)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
