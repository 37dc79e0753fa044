/*
 * Plays a recolouring puzzle on a grid of dragons. initLevels turns the file's levels into three
 * passes of rising colour count and fills the pool; buildBoard picks one level's colours, gives
 * the old dragons back, deals colour codes and puts a pooled dragon in each cell. A touch swaps
 * the dragon for one of the next colour, and the board is cleared once all cells agree. Dealing
 * and getNextColor share levelColors, whose order is the repaint cycle for the whole level.
 */
#include "gui/h2/mainGame/H2_MainGameView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h2/H2_EndGameView.h"
#include "gui/h2/H2_PreGame.h"
#include "gui/h2/mainGame/H2_Constants.h"
#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_DragonPool.h"

namespace {

constexpr const char* kLevelFile = "h2/lvl.json";
// Made once: a path longer than a short string would otherwise be allocated at every tap.
const std::string kTapSound = "h2/stick_grow_loop.wav";

// A file count of 2 grows to 4 in the third pass, which uses every colour code. A count of 3 would
// grow to 5, and chooseColors would search for a fifth distinct code without end.
std::string checkLevel(const DragonBoard::FileLevel& level) {
    // The third pass adds two colours, and there are four colour codes.
    if (level.count < 1 || level.count > DragonBoard::kColorCount - (h2::kPasses - 1)) {
        return "has a base colour count of " + std::to_string(level.count) + " (1 or 2 allowed)";
    }
    return "";
}

} // namespace

H2_MainGameView* H2_MainGameView::create() {
    auto* view = new H2_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

H2_MainGameView::H2_MainGameView()
    : DragonMainGame("h2", h2::kLastLevel, {kLevelCleared, kTimeUp, kPaused}) {}

BasePreGame* H2_MainGameView::createPreGame() {
    return H2_PreGame::create(this);
}

BaseEndGame* H2_MainGameView::createEndGame() {
    return H2_EndGameView::create(this);
}

void H2_MainGameView::initLevels() {
    board.reserve(static_cast<size_t>(DragonBoard::kMaxCount));
    levelColors.reserve(DragonBoard::kColorCount);

    const DragonBoard::FileLevels fileLevels =
        DragonBoard::readLevels(kLevelFile, h2::kBuiltInLevels, checkLevel);
    levels.clear();
    // The passes follow one another, so with n file levels, level i is played again at i + n and i
    // + 2n. A count of 2 on 2 rows and 3 columns gives 2, 3 and 4 colours, for 12, 18 and 24
    // points.
    for (int pass = 0; pass < h2::kPasses; ++pass) {
        for (const DragonBoard::FileLevel& file : fileLevels) {
            const int colorCount = file.count + pass;
            levels.push_back({colorCount, file.rows, file.cols, file.rows * file.cols * colorCount});
        }
    }
    // Any board may be of one colour, and a repainted dragon is taken before the one it replaces is
    // given back: the pool starts with one more than the largest board of every colour.
    int mostDragons = 0;
    for (int index = 0; index <= h2::kLastLevel; ++index) {
        const LEVEL_INFO& level = levels[static_cast<size_t>(index)];
        mostDragons = std::max(mostDragons, level.rows * level.cols);
    }
    H2_DragonPool::getInstance()->fill(static_cast<size_t>(mostDragons) + 1);
}

int H2_MainGameView::levelPoints(int index) const {
    return levels[static_cast<size_t>(index)].points;
}

void H2_MainGameView::buildBoard(int index) {
    const LEVEL_INFO& level = levels[static_cast<size_t>(index)];
    boardOrigin = DragonBoard::boardOrigin(level.rows, level.cols);
    chooseColors(level);
    // This must come before fillBoard, which clears the cells and with them the record of which
    // dragon goes back under which colour.
    returnBoard();
    fillBoard(level);

    H2_DragonPool* pool = H2_DragonPool::getInstance();
    for (DRAGON_INFO& cell : board) {
        cell.dragon = pool->getDragonWithoutFly(cell.color);
        placeOnBoard(cell.dragon.get(), cell.row, cell.col);
        engine::logf(h2::kLogSiteAddDragon, "Add dragon");
    }
}

void H2_MainGameView::chooseColors(const LEVEL_INFO& level) {
    levelColors.clear();
    // Repeated codes are thrown away, so the loop can end only if colorCount is at most four. The
    // order of drawing stays as the repaint cycle.
    while (static_cast<int>(levelColors.size()) < level.colorCount) {
        const int code = static_cast<int>(lrand48() % DragonBoard::kColorCount) + 1;
        if (std::find(levelColors.begin(), levelColors.end(), code) == levelColors.end()) {
            levelColors.push_back(code);
        }
    }
    engine::logf(h2::kLogSiteFirstColor, "%i", levelColors.front());
}

void H2_MainGameView::fillBoard(const LEVEL_INFO& level) {
    const size_t colors = levelColors.size();
    // Deals whole boards until each level colour has at least cells / colours cells, rounded down.
    // Six cells in four colours need one of each; two cells in three colours need none, so the
    // first deal stands.
    for (;;) {
        board.clear();
        for (int row = 0; row < level.rows; ++row) {
            for (int col = 0; col < level.cols; ++col) {
                const int code = levelColors[static_cast<size_t>(lrand48() % level.colorCount)];
                board.push_back({nullptr, row, col, code});
            }
        }
        const auto least = static_cast<std::ptrdiff_t>(board.size() / colors);
        const bool balanced = std::all_of(levelColors.begin(), levelColors.end(), [this, least](int code) {
            return std::count_if(board.begin(), board.end(),
                                 [code](const DRAGON_INFO& cell) { return cell.color == code; }) >= least;
        });
        if (balanced) {
            return;
        }
    }
}

void H2_MainGameView::returnBoard() {
    H2_DragonPool* pool = H2_DragonPool::getInstance();
    for (DRAGON_INFO& cell : board) {
        if (cell.dragon) {
            pool->returnDragon(cell.dragon.get(), cell.color);
        }
    }
    board.clear();
}

bool H2_MainGameView::touchBoard(const engine::Vec2& location) {
    const auto hit = std::find_if(board.begin(), board.end(), [&location](const DRAGON_INFO& cell) {
        return cell.dragon->getDragonRect().containsPoint(location);
    });
    if (hit == board.end()) {
        return false;
    }
    SoundManager::getInstance()->playSound(kTapSound);
    const int next = getNextColor(hit->color);
    const engine::Vec2 where = hit->dragon->getPosition();
    H2_DragonPool* pool = H2_DragonPool::getInstance();

    engine::Sprite* paint = pool->getPaint(next);
    boardLayer->addChild(paint);
    paint->setPosition(where);
    ReusedAction::runAfresh(paint, pool->getSplash(paint));

    H2_Dragon* repainted = pool->getDragon(next);
    addChild(repainted, h2::kRepaintedZ);
    repainted->setPosition(where);
    // The old dragon goes back under its old colour, so this must come before the cell is
    // overwritten.
    pool->returnDragon(hit->dragon.get(), hit->color);
    hit->dragon = repainted;
    hit->color = next;
    return true;
}

bool H2_MainGameView::isBoardCleared() const {
    // front needs a board with at least one cell, so this must not be asked after leaveBoard.
    const int first = board.front().color;
    return std::all_of(board.begin(), board.end(),
                       [first](const DRAGON_INFO& cell) { return cell.color == first; });
}

void H2_MainGameView::leaveBoard() {
    returnBoard();
}

int H2_MainGameView::getNextColor(int current) const {
    const auto found = std::find(levelColors.begin(), levelColors.end(), current);
    // With the cycle 3, 1, 4, a 3 becomes 1, a 1 becomes 4, and the last, 4, wraps round to 3. A
    // colour outside the cycle also gives the first.
    if (found == levelColors.end() || found + 1 == levelColors.end()) {
        return levelColors.front();
    }
    return *(found + 1);
}
