// A game launched through the root layer, played by its bot and drawn every frame, by the software
// renderer and by the GL one: once the caches have seen a round and its end screen, no frame
// allocates anything in the whole process, the drawing included (malloc, whoever calls it). The GL
// driver's own allocations inside its calls are counted apart and reported: no use of the API can
// keep Mesa's software rasterizer from allocating per frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "bots/H4Bot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "tests/soak/SoakBots.h"
#include "tests/support/CountedGlFunctions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EveryGame.h"
#include "tests/support/ProcessAllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60;       // seconds per frame
constexpr int kWarmUpFrames = 60 * 60; // a minute, and at least one round to its end screen
constexpr int kMostWarmUpFrames = 6 * kWarmUpFrames;
constexpr int kCountedFrames = 60 * 60; // a minute counted after it, and until a round ends
constexpr int kMostCountedFrames = 8 * kCountedFrames;

enum class Renderer { Software, Gl };

/// The renderer of a run, drawing the Director's frame.
class Drawing {
public:
    Drawing(Renderer renderer, int width, int height) {
        if (renderer == Renderer::Gl) {
            gl = engine::EglOffscreenTarget::create(width, height, &countedGlFunctions);
        } else {
            software = engine::SdlOffscreenTarget::create(width, height);
        }
    }
    bool ok() const { return gl || software; }
    void draw() {
        engine::Director* director = engine::Director::getInstance();
        if (gl) {
            gl->renderFrame(director->getDrawList(), director->getFrameScale());
            gl->getRenderer().finish();
        } else {
            software->renderFrame(director->getDrawList(), director->getFrameScale());
        }
    }

private:
    std::unique_ptr<engine::EglOffscreenTarget> gl;
    std::unique_ptr<engine::SdlOffscreenTarget> software;
};

class DrawnFrameAllocationTest : public EngineFixture,
                                 public ::testing::WithParamInterface<std::tuple<int, Renderer>> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Settings::getInstance().reset();
        engine::Audio::set(std::make_unique<engine::SilentAudioEngine>());
        // As in a release build, where the debug log is off: a written line is a string of its own.
        engine::setLogSink([](const std::string&) {});
        engine::setDebugLogEnabled(false);
    }
    void TearDown() override {
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }
};

TEST_P(DrawnFrameAllocationTest, NoDrawnFrameAllocatesOnceARoundHasBeenSeen) {
    const auto [game, renderer] = GetParam();
    // GL on Mesa's software rasterizer takes milliseconds a frame: a small screen and no rasterizer
    // threads (which cost more processor time than they save at this size) keep the run short. What
    // is counted, the allocations outside the driver, does not depend on the size.
    if (renderer == Renderer::Gl) {
        setenv("LP_NUM_THREADS", "0", 1);
        setScreenSize(180, 320);
    }
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    Drawing drawing(renderer, static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!drawing.ok()) {
        GTEST_SKIP() << "no renderer of this kind on this machine";
    }
    std::unique_ptr<GameBot> bot = launchWithSoakBot(game, scene());
    ASSERT_NE(bot, nullptr);
    auto playAndDraw = [&] {
        bot->beforeFrame(kDt);
        step(1, kDt);
        drawing.draw();
    };

    // The warm-up has seen every screen of a round, twice: its end, and in H4 the continue panel.
    auto* h4 = dynamic_cast<H4Bot*>(bot.get());
    auto seenARound = [&] {
        return bot->getResult().games >= 2 && (!h4 || h4->getContinues() >= 1);
    };
    int warmUp = 0;
    for (; warmUp < kMostWarmUpFrames && (warmUp < kWarmUpFrames || !seenARound()); ++warmUp) {
        playAndDraw();
    }
    ASSERT_TRUE(seenARound()) << "no round ended in the warm-up";
    const int gamesBefore = bot->getResult().games;
    long allocations = 0;
    long inGl = 0;
    int allocatingFrames = 0;
    int firstAllocatingFrame = -1;
    int counted = 0;
    for (;
         counted < kMostCountedFrames && (counted < kCountedFrames || bot->getResult().games == gamesBefore);
         ++counted) {
        const long before = ProcessAllocationCounter::total();
        const long inGlBefore = ProcessAllocationCounter::inScopes();
        playAndDraw();
        const long madeInGl = ProcessAllocationCounter::inScopes() - inGlBefore;
        const long made = ProcessAllocationCounter::total() - before - madeInGl;
        inGl += madeInGl;
        if (made > 0) {
            allocations += made;
            ++allocatingFrames;
            if (firstAllocatingFrame < 0) {
                firstAllocatingFrame = warmUp + counted;
            }
        }
    }
    std::printf(
        "game %d, %s: %ld allocations in %d frames (first in frame %d); %.2f a frame inside GL calls\n", game,
        renderer == Renderer::Gl ? "gl" : "software", allocations, allocatingFrames, firstAllocatingFrame,
        static_cast<double>(inGl) / kCountedFrames);
    EXPECT_EQ(allocations, 0) << allocatingFrames << " frames allocated, the first was frame "
                              << firstAllocatingFrame;
    EXPECT_GE(bot->getResult().games - gamesBefore, 1) << "the counted minutes should include a restart";
}

INSTANTIATE_TEST_SUITE_P(EveryGameBothRenderers, DrawnFrameAllocationTest,
                         ::testing::Combine(everyGame(), ::testing::Values(Renderer::Software, Renderer::Gl)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Renderer>>& run) {
                             return "Game" + std::to_string(std::get<0>(run.param)) +
                                    (std::get<1>(run.param) == Renderer::Gl ? "Gl" : "Software");
                         });

} // namespace
