#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/UserVO.h"
#include "bots/H4Bot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // seconds
constexpr int kWarmUpFrames = 3600;  // 60 simulated seconds: the pools have what play needs
constexpr int kClimbFrames = 216000; // 60 simulated minutes
constexpr int kSampleFrames = 3600;  // frames between two looks at the resident size
constexpr float kTapInterval = 0.4f; // seconds between the taps of the steady-frame player

/// A headless engine running game H4 in its scene, played by the bot.
class Session {
public:
    Session(unsigned seed, int coins) {
        engine::setLogSink([](const std::string&) {});
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight);
        engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_BENCH_ASSET_DIR);
        engine::Audio::set(std::make_unique<engine::SilentAudioEngine>());
        srand48(1);
        engine::Settings::getInstance().reset();
        UserVO::setGold(coins);
        director->runWithScene(engine::Scene::create());
        view = H4_MainGameView::create();
        director->getRunningScene()->addChild(view);
        bot = std::make_unique<H4Bot>(view, seed);
    }
    ~Session() { engine::Director::getInstance()->reset(); }

    /// One frame; returns the allocations made while the bot's taps were dispatched (the input of the
    /// frame): the leaps, and the menu taps (start, OK or close on the panel, close on the end screen).
    long frame() {
        const long before = AllocationCounter::total();
        bot->beforeFrame(kFrame);
        const long byTaps = AllocationCounter::total() - before;
        engine::Director::getInstance()->mainLoop(kFrame);
        return byTaps;
    }

    /// A frame where nothing but play happens: no death, no panel, no end screen.
    bool isPlaying() const {
        return view->getIsRunning() && view->getCharState() != H4_MainGameView::kDead &&
               !view->getPanel()->isVisible() && !view->getEndGameLayer()->isVisible();
    }

    H4_MainGameView* view = nullptr;
    std::unique_ptr<H4Bot> bot;
};

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
        }
    }
    return -1;
}

/// Forgets the peak resident size so far, so that the next peak belongs to what follows.
void resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

/// One frame of steady play (update, actions, collisions, headless visit) with a player tapping
/// every 0.4 s, after a minute of play has warmed the pools. A million coins pay for the first 630
/// continues (each costs 5 more than the last); after those a death ends the game, and the bot closes
/// the end screen and plays again.
void BM_H4SteadyFrame(benchmark::State& state) {
    Session session(1, 1000000);
    session.bot->setFixedTapInterval(kTapInterval);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        session.frame();
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    long playFrames = 0;
    long playAllocations = 0;
    long tapAllocations = 0;
    long allAllocations = 0;
    // A frame counts as play when it, the frame before and the frame after show nothing but play:
    // a hit is seen only on the next update of actions, so the frame after tells a death frame.
    bool previousPlaying = session.isPlaying();
    long pending = -1; // allocations of the last frame, while it waits for its verdict
    for (auto _ : state) {
        const bool playingBefore = session.isPlaying();
        const long before = AllocationCounter::total();
        const auto start = std::chrono::steady_clock::now();
        const long byTaps = session.frame();
        const auto end = std::chrono::steady_clock::now();
        const long made = AllocationCounter::total() - before;
        if (micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        allAllocations += made;
        tapAllocations += byTaps;
        const bool playingAfter = session.isPlaying();
        if (pending >= 0 && playingAfter) {
            ++playFrames;
            playAllocations += pending;
        }
        pending = previousPlaying && playingBefore && playingAfter ? made - byTaps : -1;
        previousPlaying = playingBefore;
    }
    std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["play_frames"] = static_cast<double>(playFrames);
    state.counters["allocs_in_play_frames"] = static_cast<double>(playAllocations);
    state.counters["allocs_by_taps"] = static_cast<double>(tapAllocations);
    state.counters["allocs_after_warm_up"] = static_cast<double>(allAllocations);
    state.counters["deaths"] = session.bot->getDeaths();
}
BENCHMARK(BM_H4SteadyFrame)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

/// Sixty simulated minutes of play by the dodging bot, from the start screen through deaths,
/// continues, end screens and restarts, with 50 coins as on a first launch.
void BM_H4SixtyMinuteClimb(benchmark::State& state) {
    for (auto _ : state) {
        Session session(7, 50);
        session.frame();
        resetPeakMemory();
        const long residentBefore = statusKilobytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        long residentMax = residentBefore;
        for (int i = 0; i < kClimbFrames; ++i) {
            session.frame();
            if (i % kSampleFrames == 0) {
                residentMax = std::max(residentMax, statusKilobytes("VmRSS"));
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["wall_s"] = seconds;
        state.counters["peak_growth_kb"] = static_cast<double>(statusKilobytes("VmHWM") - residentBefore);
        state.counters["sampled_growth_kb"] = static_cast<double>(residentMax - residentBefore);
        state.counters["deaths"] = session.bot->getDeaths();
        state.counters["continues"] = session.bot->getContinues();
        state.counters["games"] = session.bot->getGames();
        state.counters["coins_left"] = UserVO::getGold();
    }
}
BENCHMARK(BM_H4SixtyMinuteClimb)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
