#include "gui/h2/mainGame/H2_MainGameView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h2/H2_EndGameView.h"
#include "gui/h2/H2_PreGame.h"
#include "gui/h2/mainGame/H2_Constants.h"
#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_DragonPool.h"

namespace {

constexpr const char* kLevelFile = "h2/lvl.json";
constexpr const char* kFrameKey = "h2.frame";
// Made once: a path longer than a short string would otherwise be allocated at every tap.
const std::string kTapSound = "h2/stick_grow_loop.wav";

std::string checkLevel(const DragonBoard::FileLevel& level) {
    // The third pass adds two colours, and there are four colour codes.
    if (level.count < 1 || level.count > h2::kColorCount - (h2::kPasses - 1)) {
        return "has a base colour count of " + std::to_string(level.count) + " (1 or 2 allowed)";
    }
    return "";
}

} // namespace

H2_MainGameView* H2_MainGameView::create() {
    auto* view = new H2_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

void H2_MainGameView::initData() {
    initGui();
    initGame();
    SoundManager::getInstance()->playMusic("h2/bg_country.mp3", true);

    preGameLayer = H2_PreGame::create(this);
    addChild(preGameLayer, h2::kOverlayZ);
    endGameLayer = H2_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, h2::kOverlayZ);

    schedule([this](float dt) { onFrame(dt); }, kFrameKey);
    extraSecond.emplace(this, "h2");
    end = engine::Sequence::create({engine::CallFunc::create([this] { endGame(); })});
    board.reserve(static_cast<size_t>(DragonBoard::kMaxCount));
    levelColors.reserve(h2::kColorCount);

    TouchListeners::attach(this, &H2_MainGameView::onTouchBegan, &H2_MainGameView::onTouchMoved,
                           &H2_MainGameView::onTouchEnded);

    const DragonBoard::FileLevels fileLevels =
        DragonBoard::readLevels(kLevelFile, h2::kBuiltInLevels, checkLevel);
    levels.clear();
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

void H2_MainGameView::initGui() {
    const DragonBoard::Hud hud = DragonBoard::addHud(this, "h2");
    timeLabel = hud.timeLabel;
    pauseBtn = hud.pauseBtn;
    adsBtn = hud.adsBtn;
    boardLayer = hud.boardLayer;
    DragonBoard::addBackground(this, "h2");
}

void H2_MainGameView::initGame() {
    initGameBtn();
}

void H2_MainGameView::initGameBtn() {}

bool H2_MainGameView::onStart() {
    onRestart();
    return false;
}

bool H2_MainGameView::onRestart() {
    // The end of the round before, still waiting for its frame, must not end this one.
    stopAllActions();
    gameState = kIdle;
    timeLeft = h2::kGameTime;
    totalScore = 0;
    levelIndex = -1;
    boardLayer->setPosition(0.0f, 0.0f);
    returnBoard();
    initNextLevel();
    isRunning = true;
    return false;
}

void H2_MainGameView::onPause() {
    isRunning = false;
    savedState = gameState;
    gameState = kPaused;
}

void H2_MainGameView::onResume() {
    gameState = savedState;
    pauseBtn->setEnabled(true);
}

void H2_MainGameView::onEndGame() {
    isRunning = false;
    endGameLayer->setScore(totalScore);
}

BasePauseGame* H2_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

void H2_MainGameView::onFrame(float dt) {
    if (gameState == kPlaying) {
        timeLeft -= dt;
        if (timeLeft < 0) {
            timeLeft = 0;
            gameState = kTimeUp;
        }
        updateTime();
    }
    if (gameState == kTimeUp) {
        gameState = kIdle;
        doEndGame();
    }
}

void H2_MainGameView::updateTime() {
    timeLabel->setString(DragonBoard::countdownText(timeLeft));
}

void H2_MainGameView::initNextLevel() {
    levelIndex += 1;
    if (levelIndex > 0) {
        totalScore += levels[static_cast<size_t>(levelIndex - 1)].points;
    }
    if (levelIndex > h2::kLastLevel) {
        gameState = kIdle;
        doEndGame();
        return;
    }
    const LEVEL_INFO& level = levels[static_cast<size_t>(levelIndex)];
    boardOrigin = DragonBoard::boardOrigin(level.rows, level.cols);
    chooseColors(level);
    returnBoard();
    fillBoard(level);

    H2_DragonPool* pool = H2_DragonPool::getInstance();
    for (DRAGON_INFO& cell : board) {
        cell.dragon = pool->getDragonWithoutFly(cell.color);
        boardLayer->addChild(cell.dragon.get());
        cell.dragon->setPosition(DragonBoard::cellPosition(boardOrigin, cell.row, cell.col));
        engine::logf(h2::kLogSiteAddDragon, "Add dragon");
    }

    if (levelIndex != 0) {
        extraSecond->play();
    }
    gameState = kPlaying;
}

void H2_MainGameView::chooseColors(const LEVEL_INFO& level) {
    levelColors.clear();
    while (static_cast<int>(levelColors.size()) < level.colorCount) {
        const int color = static_cast<int>(lrand48() % h2::kColorCount) + 1;
        if (std::find(levelColors.begin(), levelColors.end(), color) == levelColors.end()) {
            levelColors.push_back(color);
        }
    }
    engine::logf(h2::kLogSiteFirstColor, "%i", levelColors.front());
}

void H2_MainGameView::fillBoard(const LEVEL_INFO& level) {
    const size_t colors = levelColors.size();
    for (;;) {
        board.clear();
        for (int row = 0; row < level.rows; ++row) {
            for (int col = 0; col < level.cols; ++col) {
                const int color = levelColors[static_cast<size_t>(lrand48() % level.colorCount)];
                board.push_back({nullptr, row, col, color});
            }
        }
        const auto least = static_cast<std::ptrdiff_t>(board.size() / colors);
        const bool balanced = std::all_of(levelColors.begin(), levelColors.end(), [this, least](int color) {
            return std::count_if(board.begin(), board.end(),
                                 [color](const DRAGON_INFO& cell) { return cell.color == color; }) >= least;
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

bool H2_MainGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (gameState != kPlaying) {
        return false;
    }
    const engine::Vec2 location = touch->getLocation();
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
    pool->returnDragon(hit->dragon.get(), hit->color);
    hit->dragon = repainted;
    hit->color = next;

    const int first = board.front().color;
    const bool oneColor = std::all_of(board.begin(), board.end(),
                                      [first](const DRAGON_INFO& cell) { return cell.color == first; });
    if (oneColor) {
        gameState = kLevelCleared;
        timeLeft += DragonBoard::kExtraSecond;
        initNextLevel();
    }
    return true;
}

void H2_MainGameView::onTouchMoved(engine::Touch*, engine::Event*) {}

void H2_MainGameView::onTouchEnded(engine::Touch*, engine::Event*) {}

int H2_MainGameView::getNextColor(int color) const {
    const auto found = std::find(levelColors.begin(), levelColors.end(), color);
    if (found == levelColors.end() || found + 1 == levelColors.end()) {
        return levelColors.front();
    }
    return *(found + 1);
}

void H2_MainGameView::doEndGame() {
    returnBoard();
    ReusedAction::runUnlessRunning(this, end.get());
}
