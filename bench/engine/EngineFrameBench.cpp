#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f; // seconds
constexpr int kTextureSide = 32;       // pixels
// A Debian font (fonts-dejavu-core), read by absolute path.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Scene* freshScene() {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

/// A game-like scene: a background, a label, and sprites that each run a repeat-forever action,
/// half of them a shake and half a move while turning.
void BM_FrameOfSpritesWithActions(benchmark::State& state) {
    const auto spriteCount = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    Texture* texture = Texture::create("bench", kTextureSide, kTextureSide,
                                       std::vector<uint8_t>(kTextureSide * kTextureSide * 4, 255));
    scene->addChild(LayerColor::create(Color4B{20, 40, 60, 255}));
    Label* label = Label::createWithTTF("Score: 100", kFont, 24);
    label->setPosition(360, 1200);
    scene->addChild(label, 100);
    for (int i = 0; i < spriteCount; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i % 20) * 36 + 18, static_cast<float>(i / 20) * 40 + 20);
        scene->addChild(sprite, i % 3);
        if (i % 2 == 0) {
            sprite->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.2f, {5, 0}), MoveBy::create(0.2f, {-5, 0}))));
        } else {
            sprite->runAction(RepeatForever::create(
                Spawn::create(Sequence::create(MoveBy::create(1.0f, {0, 30}), MoveBy::create(1.0f, {0, -30})),
                              RotateBy::create(2.0f, 360))));
        }
    }
    Director* director = Director::getInstance();
    // Warm-up: the actions start and every buffer grows to its working size.
    for (int i = 0; i < 120; ++i) {
        director->mainLoop(kFrame);
    }

    long frames = 0;
    long before = AllocationCounter::total();
    for (auto _ : state) {
        director->mainLoop(kFrame);
        ++frames;
    }
    long made = AllocationCounter::total() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["draw_quads"] = static_cast<double>(director->getDrawList().getQuads().size());
    director->reset();
}
BENCHMARK(BM_FrameOfSpritesWithActions)->Arg(300)->Unit(benchmark::kMicrosecond);

/// One tap (began + ended) asked of every listener: none claims, so all are walked.
void BM_DispatchTapPastListeners(benchmark::State& state) {
    const auto listenerCount = static_cast<int>(state.range(0));
    Scene* scene = freshScene();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    long asked = 0;
    for (int i = 0; i < listenerCount; ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 5);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&asked](Touch*, Event*) {
            ++asked;
            return false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    Director::getInstance()->mainLoop(kFrame);
    dispatcher->dispatchTouchBegan(0, {100, 100});
    dispatcher->dispatchTouchEnded(0, {100, 100});

    long taps = 0;
    long before = AllocationCounter::total();
    for (auto _ : state) {
        dispatcher->dispatchTouchBegan(0, {100, 100});
        dispatcher->dispatchTouchEnded(0, {100, 100});
        ++taps;
    }
    long made = AllocationCounter::total() - before;
    state.counters["allocs_per_tap"] = taps ? static_cast<double>(made) / static_cast<double>(taps) : 0.0;
    state.counters["asked_per_tap"] = taps ? static_cast<double>(asked) / static_cast<double>(taps + 1) : 0.0;
    Director::getInstance()->reset();
}
BENCHMARK(BM_DispatchTapPastListeners)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
