/*
 * Keeps the score, the countdown and a queue of places, and decides each landing. A jump first
 * erases the places left behind, then land() judges the new front element. The caller refills the
 * queue with addGround(), which draws from the stage of the score as it then stands.
 */
#include "gui/g4/mainGame/G4_GameLogic.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/RandomUtil.h"

namespace {

using GroundType = st_G4_Ground::GroundType;
using Candidate = str_RandomEntity<GroundType>;

/// The first score of each stage; the row gets more gaps and rarer plain grounds as the score grows.
constexpr std::array<int, 6> kStageStart = {0, 20, 45, 70, 100, 150};

// Finds the last stage whose first score has been reached: 44 gives stage 1, 45 gives stage 2, and
// 150 or more stays at stage 5.
int stageFor(int score) {
    int stage = 0;
    while (stage + 1 < static_cast<int>(kStageStart.size()) && score >= kStageStart[stage + 1]) {
        ++stage;
    }
    return stage;
}

/// The candidates of a stage, in the order the draw walks them.
const std::vector<Candidate>& candidatesFor(int stage) {
    using st = st_G4_Ground;
    // The weights are relative and need no fixed total: a gap has 2 of 10 in stage 0 and 7 of 19
    // in stage 5.
    static const std::array<std::vector<Candidate>, kStageStart.size()> kTables = {{
        {{st::GAP, 2}, {st::GROUND_1, 8}},
        {{st::GAP, 2}, {st::GROUND_2, 5}, {st::GROUND_1, 3}},
        {{st::GAP, 2}, {st::GROUND_3, 4}, {st::GROUND_2, 3}, {st::GROUND_1, 1}},
        {{st::GAP, 3}, {st::GROUND_3, 6}, {st::GROUND_2, 3}, {st::GROUND_1, 1}},
        {{st::GAP, 5}, {st::GROUND_3, 6}, {st::GROUND_2, 1}, {st::GROUND_1, 1}},
        {{st::GAP, 7}, {st::GROUND_3, 8}, {st::GROUND_2, 3}, {st::GROUND_1, 1}},
    }};
    return kTables[static_cast<size_t>(stage)];
}

} // namespace

G4_GameLogic* G4_GameLogic::getInstance() {
    static G4_GameLogic* instance = [] {
        auto* logic = new G4_GameLogic();
        logic->init();
        return logic;
    }();
    return instance;
}

bool G4_GameLogic::init() {
    // A place is appended before the one left behind goes.
    grounds.reserve(g4::kQueueLength + 2);
    return true;
}

// The score is cleared before the places are drawn, so they come from stage 0. The reference
// returned is to the live queue, which later jumps and additions change.
const std::vector<st_G4_Ground>& G4_GameLogic::resetGame() {
    score = 0;
    time = g4::kStartTime;
    grounds.clear();
    for (int i = 0; i < g4::kQueueLength; ++i) {
        addGround();
    }
    return grounds;
}

st_G4_Ground G4_GameLogic::addGround() {
    st_G4_Ground ground;
    // An empty queue gets plain ground too, so a game never starts over a gap.
    if (grounds.empty() || grounds.back().type == st_G4_Ground::GAP) {
        ground.type = st_G4_Ground::GROUND_1;
    } else {
        const int stage = stageFor(score);
        ground.type = RandomUtil<GroundType>::randomFromVector(candidatesFor(stage));
        if (ground.type != st_G4_Ground::GAP) {
            // Stage 0 draws from 0 to 12, one chance in 13; stage 5 draws from 0 to 7, one in 8.
            ground.hasClock = lrand48() % (g4::kClockOddsBase - stage) == g4::kClockDraw ? 1 : 0;
        }
    }
    grounds.push_back(ground);
    return ground;
}

bool G4_GameLogic::jump() {
    assert(grounds.size() >= 2 && "jump: call resetGame first; each jump needs a place ahead");
    grounds.erase(grounds.begin());
    return land(1);
}

bool G4_GameLogic::doubleJump() {
    assert(grounds.size() >= 3 && "doubleJump: call resetGame first; each jump needs two places ahead");
    grounds.erase(grounds.begin(), grounds.begin() + 2);
    return land(2);
}

bool G4_GameLogic::land(int points) {
    const st_G4_Ground& landing = grounds.front();
    // Tested first, so a fall changes neither time nor score.
    if (landing.type == st_G4_Ground::GAP) {
        return false;
    }
    if (landing.hasClock == 1) {
        updateTime(g4::kClockBonus);
    }
    score += points;
    return true;
}

void G4_GameLogic::updateTime(float delta) {
    // With 0.3 seconds left, a delta of -0.5 gives 0.
    time = std::max(time + delta, 0.0f);
}
