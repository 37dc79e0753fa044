/*
 * Keeps a climb as a queue of lines: restart fills it, and each jump settles curIdx, appends at
 * the back, drops the front and judges the piece curIdx now points at. A new line takes its type
 * and path piece from the highest line. Dropped lines pass through spareLines so that their piece
 * storage serves again. init must run before restart, since info is null until then, and restart
 * before the first jump.
 */
#include "gui/g2/mainGame/G2_GameLogic.h"

#include <algorithm>
#include <cassert>

#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/G2_Random.h"

G2_GameLogic* G2_GameLogic::getInstance() {
    static G2_GameLogic* instance = [] {
        auto* logic = new G2_GameLogic();
        logic->init();
        return logic;
    }();
    return instance;
}

bool G2_GameLogic::init() {
    info = std::make_unique<st_GameInfo>();
    // A jump holds one line more than a restart makes until it drops the lowest.
    const size_t mostLines = g2::kLinesAbove + 3;
    lines.reserve(mostLines);
    spareLines.reserve(mostLines);
    return true;
}

void G2_GameLogic::restart() {
    info->reset();
    for (st_G2_Line& line : lines) {
        dropLine(line);
    }
    lines.clear();
    pushLine(st_G2_Line::START);
    initFirstLine();
    curIdx = g2::kStartIndex;
    for (int i = 0; i < g2::kLinesAbove; ++i) {
        initNextLine();
    }
}

bool G2_GameLogic::checkJumpLeft() const {
    return !(getCurrentLine().type == st_G2_Line::EVENT && curIdx == 0);
}

bool G2_GameLogic::checkJumpRight() const {
    return !(getCurrentLine().type == st_G2_Line::EVENT && curIdx == g2::kFourPieces - 1);
}

bool G2_GameLogic::jumpLeft() {
    assert(checkJumpLeft() && "jumpLeft from the leftmost piece: ask checkJumpLeft first");
    // From piece 2 of a four-piece line, left lands on piece 1 above; from piece 2 of a
    // three-piece line it lands on piece 2, so the index stays.
    if (lines.front().type == st_G2_Line::EVENT) {
        --curIdx;
    }
    return doJump();
}

bool G2_GameLogic::jumpRight() {
    assert(checkJumpRight() && "jumpRight from the rightmost piece: ask checkJumpRight first");
    if (lines.front().type == st_G2_Line::ODD || lines.front().type == st_G2_Line::START) {
        ++curIdx;
    }
    return doJump();
}

bool G2_GameLogic::doJump() {
    assert(lines.size() > 1 && "doJump before restart: there is no line to land on");
    initNextLine();
    dropLine(lines.front());
    lines.erase(lines.begin());
    const st_G2_Line& current = lines.front();
    assert(curIdx >= 0 && curIdx < static_cast<int>(current.grounds.size()) && "landing beside the line");
    if (current.grounds[static_cast<size_t>(curIdx)].kind != st_G2_Ground::TRAP) {
        // The old line is gone by now, so getItem reads the piece just landed on.
        if (getItem() == st_G2_Ground::CLOCK) {
            updateTime(g2::kClockBonus);
        }
        updateScore(1);
        return true;
    }
    // The character ends on the path piece without the bonus of a clock lying there, as getItem is
    // not asked on this branch.
    curIdx = getIdxGroundAtLine(current);
    updateTime(-g2::kTrapPenalty);
    return false;
}

st_G2_Ground::ItemType G2_GameLogic::getItem() const {
    if (lines.empty() || curIdx < 0 || curIdx >= static_cast<int>(lines.front().grounds.size())) {
        return st_G2_Ground::NONE;
    }
    return lines.front().grounds[static_cast<size_t>(curIdx)].item;
}

namespace {
const st_G2_Line kNoLine;
} // namespace

const st_G2_Line& G2_GameLogic::getCurrentLine() const {
    return lines.empty() ? kNoLine : lines.front();
}

const st_G2_Line& G2_GameLogic::getHighestLine() const {
    return lines.empty() ? kNoLine : lines.back();
}

int G2_GameLogic::getIdxGroundAtLine(const st_G2_Line& line) const {
    for (const st_G2_Ground& ground : line.grounds) {
        if (ground.kind == st_G2_Ground::PATH) {
            return ground.index;
        }
    }
    return -1;
}

void G2_GameLogic::initFirstLine() {
    // Gives 2 or 1, the two pieces that a jump right or left from index 1 of the start line
    // reaches, so the first path piece is within reach whichever is drawn.
    const int path = 2 - g2::randomBelow(2);
    appendLine(st_G2_Line::EVENT, g2::kFourPieces, path, false);
}

void G2_GameLogic::initNextLine() {
    switch (getHighestLine().type) {
    case st_G2_Line::ODD:
        initEventLine();
        break;
    case st_G2_Line::EVENT:
        initOddLine();
        break;
    case st_G2_Line::START:
        break;
    }
}

void G2_GameLogic::initEventLine() {
    const int below = getIdxGroundAtLine(getHighestLine());
    // A path at 1 in the three-piece line goes on at 1 or 2, its two upper neighbours. The range 0
    // to 2 below yields 0 to 3, so no clamp is needed.
    const int path = below + g2::randomBelow(2);
    appendLine(st_G2_Line::EVENT, g2::kFourPieces, path, true);
}

void G2_GameLogic::initOddLine() {
    const int below = getIdxGroundAtLine(getHighestLine());
    // From path 2 below, the draw gives 1 or 2. At the ends one neighbour is missing: 0 gives -1
    // or 0, and 3 gives 2 or 3, which the clamp turns into 0 and 2.
    const int path = std::clamp(below - 1 + g2::randomBelow(2), 0, g2::kThreePieces - 1);
    appendLine(st_G2_Line::ODD, g2::kThreePieces, path, true);
}

void G2_GameLogic::appendLine(st_G2_Line::LineType type, int count, int pathIndex, bool withItems) {
    st_G2_Line& line = pushLine(type);
    for (int i = 0; i < count; ++i) {
        st_G2_Ground ground;
        ground.index = i;
        if (i == pathIndex) {
            ground.kind = st_G2_Ground::PATH;
            ground.item = withItems ? randomItem() : st_G2_Ground::NONE;
        } else {
            ground.kind = randomGround();
        }
        line.grounds.push_back(ground);
    }
}

st_G2_Line& G2_GameLogic::pushLine(st_G2_Line::LineType type) {
    st_G2_Line line;
    if (!spareLines.empty()) {
        line = std::move(spareLines.back());
        spareLines.pop_back();
        line.grounds.clear();
    }
    line.type = type;
    // Room for four even in a three-piece line, so that the storage fits whichever type reuses it.
    line.grounds.reserve(g2::kFourPieces);
    lines.push_back(std::move(line));
    return lines.back();
}

void G2_GameLogic::dropLine(st_G2_Line& line) {
    spareLines.push_back(std::move(line));
}

st_G2_Ground::ItemType G2_GameLogic::randomItem() {
    return g2::randomBelow(g2::kClockOdds) == 0 ? st_G2_Ground::CLOCK : st_G2_Ground::NONE;
}

st_G2_Ground::GroundType G2_GameLogic::randomGround() {
    return g2::randomBelow(g2::kPlainOdds) == 0 ? st_G2_Ground::PLAIN : st_G2_Ground::TRAP;
}

void G2_GameLogic::updateScore(int delta) {
    info->score += delta;
}

void G2_GameLogic::updateTime(float delta) {
    info->time += delta;
}
