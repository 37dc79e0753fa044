/*
 * Holds the state of one game and applies the rules to it, with or without a view attached. A jump
 * request passes the legality test, changes the position, collects what lies on the new cell and
 * only then reaches the view. When that jump takes the last item, the view therefore gets its
 * renewItem call before its jumpTo call.
 */
#include "gui/g1/mainGame/GameLogic.h"

#include <cmath>
#include <cstdlib>

#include "gui/g1/mainGame/G1_BoardView.h"
#include "gui/g1/mainGame/G1_Constants.h"

namespace {

/// One draw of the process-wide generator reduced to [0, range).
int draw(int range) {
    // range must be above 0. lrand48 gives no negative values, so the unsigned casts keep the
    // number as it is.
    return static_cast<int>(static_cast<unsigned long>(lrand48()) % static_cast<unsigned long>(range));
}

} // namespace

GameLogic* GameLogic::getInstance() {
    static GameLogic* instance = [] {
        auto* logic = new GameLogic();
        logic->init();
        return logic;
    }();
    return instance;
}

bool GameLogic::init() {
    info = std::make_unique<st_G1_GameInfo>();
    return true;
}

void GameLogic::setView(G1_BoardView* boardView) {
    view = boardView;
}

void GameLogic::restart() {
    ended = false;
    const int column = draw(g1::kColumns);
    const int row = draw(g1::kRows);
    position = engine::Vec2(static_cast<float>(column), static_cast<float>(row));
    info->score = 0;
    info->time = g1::kStartTime;
    renewItem();
}

void GameLogic::jumpTo(int column, int row) {
    if (ended || (view && !view->takesJumps()) || !checkJumpTo(column, row)) {
        return;
    }
    // The position changes before collecting because a refill reads it to keep the new items off
    // the character's cell.
    position = engine::Vec2(static_cast<float>(column), static_cast<float>(row));
    checkEat(column, row);
    if (view) {
        view->jumpTo(column, row);
    }
}

bool GameLogic::checkJumpTo(int column, int row) const {
    const int dx = static_cast<int>(std::fabs(static_cast<float>(column) - position.x));
    const int dy = static_cast<int>(std::fabs(static_cast<float>(row) - position.y));
    return dx <= 1 && dy <= 1;
}

bool GameLogic::checkEat(int column, int row) {
    const int cell = convertToIdx(column, row);
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item->cell != cell) {
            continue;
        }
        if (item->kind == st_G1_ItemInfo::kOrdinary) {
            info->score += 1;
        } else {
            info->time += g1::kClockBonus;
        }
        // erase invalidates the iterator and a refill rebuilds the list, so the loop is left right
        // after this.
        items.erase(item);
        if (items.empty()) {
            renewItem();
        }
        return true;
    }
    return false;
}

void GameLogic::renewItem() {
    candidates.clear();
    candidates.reserve(g1::kCells);
    const int own = convertToIdx(getColumn(), getRow());
    for (int cell = 0; cell < g1::kCells; ++cell) {
        candidates.push_back(cell == own ? g1::kNoCell : cell);
    }
    items.clear();
    // A chosen cell leaves the candidates, so a set can't hold the same cell twice: the first item
    // is picked from 12 entries, the second from 11, the third from 10.
    while (static_cast<int>(items.size()) < g1::kItemsPerSet) {
        const int pick = draw(static_cast<int>(candidates.size()));
        // The marker stays among the candidates, so the character's cell is drawn again, never chosen.
        if (candidates[pick] == g1::kNoCell) {
            continue;
        }
        st_G1_ItemInfo item;
        item.cell = candidates[pick];
        candidates.erase(candidates.begin() + pick);
        item.kind = draw(g1::kClockOdds) == 0 ? st_G1_ItemInfo::kClock : st_G1_ItemInfo::kOrdinary;
        items.push_back(item);
    }
    if (view) {
        view->renewItem(items);
    }
}

int GameLogic::convertToIdx(int column, int row) {
    // Counts row by row from the bottom left: column 2 of row 1 gives 2 + 4 x 1 = 6.
    return column + g1::kColumns * row;
}

engine::Vec2 GameLogic::convertPosition(int column, int row) {
    return {g1::kCellStepX * static_cast<float>(column) + g1::kCharacterX0,
            g1::kCellStepY * static_cast<float>(row) + g1::kCharacterY0};
}

engine::Vec2 GameLogic::getPosition() const {
    return convertPosition(getColumn(), getRow());
}

void GameLogic::updateTime(float dt) {
    // Not clamped, so the last step of a game may take the time below 0.
    info->time -= dt;
}

void GameLogic::addScore() {
    info->score += 1;
}
