// One frame drawn by the GL renderer (Mesa, EGL pbuffer) and by the software renderer, on a phone of
// 720 x 1280 and one of 1080 x 2400: game 8 in play, and a stress scene of 2,000 sprites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/UserVO.h"
#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/support/AllocationCounter.h"
#include "tools/bots/H4Bot.h"

namespace {

using namespace engine;

constexpr int kGl = 0;
constexpr int kSoftware = 1;
constexpr float kFrame = 1.0f / 60; // seconds
constexpr int kWarmUpFrames = 600;  // ten seconds of play: enemies on screen, pools filled
constexpr int kSprites = 2000;
constexpr int kTextures = 10;
constexpr int kTextureSide = 64; // pixels
constexpr int kLabels = 5;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The renderer of a benchmark, on an off-screen target of the screen's size.
class Target {
public:
    Target(int renderer, int width, int height) {
        if (renderer == kGl) {
            gl = EglOffscreenTarget::create(width, height);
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
    const RenderStats& frameStats() const {
        return gl ? gl->getRenderer().getFrameStats() : software->getRenderer().getFrameStats();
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
    FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
    srand48(1);
    director->runWithScene(Scene::create());
    state.SetLabel(state.range(0) == kGl ? "gl" : "software");
}

/// The counters of the timed frames; before holds the renderer's totals from before them.
void report(benchmark::State& state, const Target& target, const RenderStats& before, const DrawList& list,
            long allocated, long frames) {
    std::set<const void*> textures;
    for (const DrawQuad& quad : list.getQuads()) {
        textures.insert(quad.texture);
    }
    const RenderStats& totals = target.totalStats();
    auto perFrame = [frames](long count) {
        return frames ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    state.counters["drawCalls"] = target.frameStats().drawCalls;
    state.counters["texturesAndLabels"] = static_cast<double>(textures.size() + list.getTexts().size());
    state.counters["uploadsPerFrame"] = perFrame(totals.textureUploads - before.textureUploads);
    state.counters["rastersPerFrame"] = perFrame(totals.labelRasters - before.labelRasters);
    state.counters["allocsPerFrame"] = perFrame(allocated);
}

RefPtr<Texture> discTexture(int index) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            int dx = x - kTextureSide / 2;
            int dy = y - kTextureSide / 2;
            bool inside = dx * dx + dy * dy < kTextureSide * kTextureSide / 4;
            pixels.insert(pixels.end(),
                          {uint8_t(index * 25), uint8_t(x * 4), uint8_t(y * 4), uint8_t(inside ? 255 : 0)});
        }
    }
    return Texture::create("disc" + std::to_string(index), kTextureSide, kTextureSide, std::move(pixels));
}

/// Game 8 in play, played by the bot: each iteration steps one frame (not timed) and draws it (timed).
void BM_Game8Frame(benchmark::State& state) {
    setUpScreen(state);
    Director* director = Director::getInstance();
    Settings::getInstance().reset();
    UserVO::setGold(1000000);
    RefPtr<H4_MainGameView> view = H4_MainGameView::create();
    director->getRunningScene()->addChild(view.get());
    H4Bot bot(view.get(), 1);
    bot.setFixedTapInterval(0.4f);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        bot.beforeFrame(kFrame);
        director->mainLoop(kFrame);
    }
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    if (!target.ok()) {
        state.SkipWithError("no renderer on this machine");
        return;
    }
    target.render(director->getDrawList(), director->getFrameScale());
    const RenderStats before = target.totalStats();
    long allocated = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bot.beforeFrame(kFrame);
        director->mainLoop(kFrame);
        const long allocationsBefore = AllocationCounter::total();
        state.ResumeTiming();
        target.render(director->getDrawList(), director->getFrameScale());
        state.PauseTiming();
        allocated += AllocationCounter::total() - allocationsBefore;
        ++frames;
        state.ResumeTiming();
    }
    report(state, target, before, director->getDrawList(), allocated, frames);
    view = nullptr;
    director->reset();
    setLogSink({});
}

/// 2,000 sprites of 10 textures of 64 x 64 pixels (each texture's sprites together, as under a batch
/// node; every fifth turned, all scaled 0.5 to 1.5, some tinted and faded) over the visible area and
/// 5 labels, the same list every frame.
void BM_TwoThousandSprites(benchmark::State& state) {
    setUpScreen(state);
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(discTexture(i));
    }
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite =
            Sprite::createWithTexture(textures[static_cast<size_t>(i * kTextures / kSprites)].get());
        sprite->setPosition(static_cast<float>(lrand48() % static_cast<long>(visible.width)),
                            static_cast<float>(lrand48() % static_cast<long>(visible.height)));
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
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::createWithTTF("Score " + std::to_string(i * 100), kFont, 48);
        label->setPosition(visible.width / 2, 200.0f + 200.0f * static_cast<float>(i));
        scene->addChild(label, 10);
    }
    DrawList list;
    scene->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
    if (!target.ok()) {
        state.SkipWithError("no renderer on this machine");
        return;
    }
    target.render(list, director->getFrameScale()); // uploads and rasters happen here, once
    const RenderStats before = target.totalStats();
    const long allocationsBefore = AllocationCounter::total();
    long frames = 0;
    for (auto _ : state) {
        target.render(list, director->getFrameScale());
        ++frames;
    }
    report(state, target, before, list, AllocationCounter::total() - allocationsBefore, frames);
    scene = nullptr;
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
