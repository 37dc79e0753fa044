/*
 * Measures whole engine frames of animated sprites, the same motion in a bare loop, and a tap
 * offered to listeners that all refuse it. The two engine benchmarks share the Director singleton:
 * each begins with freshScene, which resets it, and resets it again at the end. Both do some
 * untimed work first and count allocations only across the timed loop. The bare loop needs no
 * Director, and its result is to be read against the sprite benchmark with the same argument.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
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
    // Comes first, so that a scene left by an earlier run cannot add to the frames measured next.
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
    // Four bytes a pixel, all 255: an opaque white square of 4,096 bytes that every sprite shares.
    Texture* texture = Texture::create("bench", kTextureSide, kTextureSide,
                                       std::vector<uint8_t>(kTextureSide * kTextureSide * 4, 255));
    scene->addChild(LayerColor::create(Color4B{20, 40, 60, 255}));
    Label* label = Label::createWithTTF("Score: 100", kFont, 24);
    label->setPosition(360, 1200);
    scene->addChild(label, 100);
    for (int i = 0; i < spriteCount; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Rows of 20, 36 apart across and 40 apart upwards: sprite 45 is in column 5 of row 2, at
        // (198, 100). With 3,000 sprites the last row is at y = 5980, far above a screen 1280
        // high.
        sprite->setPosition(static_cast<float>(i % 20) * 36 + 18, static_cast<float>(i / 20) * 40 + 20);
        // Neighbours get different z orders, so the order in which sprites are added is not the
        // order in which they are drawn.
        scene->addChild(sprite, i % 3);
        // Both kinds of action end where they began, after 0.4 s and 2 s, so the sprites do not
        // wander off however many frames are run.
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
    // The quads of the last frame alone, not a sum over the run.
    state.counters["draw_quads"] = static_cast<double>(director->getDrawList().getQuads().size());
    director->reset();
}
BENCHMARK(BM_FrameOfSpritesWithActions)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

/// The reference for BM_FrameOfSpritesWithActions: the same sprites as plain records in a lean
/// hand-written loop that does what a frame must (move each sprite as its action would, make its
/// transform, write its quad), with none of the engine's generality. The engine's frame over this
/// is the price of the scene graph, the actions and the scheduler.
void BM_LeanLoopOfSprites(benchmark::State& state) {
    struct LeanSprite {
        float x, y;
        bool turns; // the move-and-turn half; the other half shakes
    };
    struct LeanQuad {
        Vec2 corners[4];
        Vec2 uvTopLeft, uvBottomRight;
        const void* texture;
        Color4B color;
    };
    const auto spriteCount = static_cast<int>(state.range(0));
    std::vector<LeanSprite> sprites;
    for (int i = 0; i < spriteCount; ++i) {
        sprites.push_back(
            {static_cast<float>(i % 20) * 36 + 18, static_cast<float>(i / 20) * 40 + 20, i % 2 == 1});
    }
    // One more than the sprites: slot 0 is the background, so sprite i writes slot i + 1.
    std::vector<LeanQuad> quads(sprites.size() + 1);
    // Only its address is used, standing in for a texture pointer; the value is not read.
    const int texture = 0;
    constexpr float kHalf = kTextureSide / 2.0f;
    float time = 0.0f;
    for (auto _ : state) {
        time += kFrame;
        quads[0] = {{{0, 0}, {720, 0}, {0, 1280}, {720, 1280}}, {0, 0}, {1, 1}, nullptr, {20, 40, 60, 255}};
        for (size_t i = 0; i < sprites.size(); ++i) {
            const LeanSprite& sprite = sprites[i];
            // Each frame starts again from the stored place and works out the offset from the
            // time, so the records stay unchanged and rounding errors do not add up in them.
            float x = sprite.x;
            float y = sprite.y;
            float cosine = 1.0f;
            float sine = 0.0f;
            if (sprite.turns) {
                // The phase runs from 0 to 2 s and is folded at 1 s to go up and come back. At
                // time 3.5 the phase is 1.5, so the sprite is 15 above its place and three
                // quarters round.
                const float phase = std::fmod(time, 2.0f);
                y += 30.0f * (phase < 1.0f ? phase : 2.0f - phase);
                // Half a turn a second makes 360 degrees in 2 s; with y pointing up, the minus
                // sign turns it clockwise.
                const float radians = -phase * 3.14159265f;
                cosine = std::cos(radians);
                sine = std::sin(radians);
            } else {
                // 25 units a second for 0.2 s reach the shake's 5 units, then the fold leads back:
                // at phase 0.3 the offset is 2.5.
                const float phase = std::fmod(time, 0.4f);
                x += 25.0f * (phase < 0.2f ? phase : 0.4f - phase);
            }
            LeanQuad& quad = quads[i + 1];
            const Vec2 offsets[4] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {-kHalf, kHalf}, {kHalf, kHalf}};
            for (int corner = 0; corner < 4; ++corner) {
                const Vec2& o = offsets[corner];
                // Turns the corner's offset about the centre, then moves it into place. A shaking
                // sprite has cosine 1 and sine 0, so it takes the same path and is only shifted.
                quad.corners[corner] = {x + cosine * o.x - sine * o.y, y + sine * o.x + cosine * o.y};
            }
            quad.uvTopLeft = {0, 0};
            quad.uvBottomRight = {1, 1};
            quad.texture = &texture;
            quad.color = {255, 255, 255, 255};
        }
        // Together these two make the compiler treat the quads as read; otherwise it could drop
        // the writes that are being timed.
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LeanLoopOfSprites)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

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
    // One frame and one whole tap go untimed, so that work done only the first time stays out of
    // the figures.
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
    // asked also counts the untimed tap before the loop, hence taps + 1: 50 listeners and 1,000
    // timed taps give 50,050 / 1,001 = 50.
    state.counters["asked_per_tap"] = taps ? static_cast<double>(asked) / static_cast<double>(taps + 1) : 0.0;
    // The listeners refer to the local variable asked, so the scene must be cleared before this
    // function returns.
    Director::getInstance()->reset();
}
BENCHMARK(BM_DispatchTapPastListeners)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
