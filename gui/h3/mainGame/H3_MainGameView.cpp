/*
 * Plays a clearing game on a grid of dragons. initLevels expands the file levels into passes with
 * more hats and fills the pool for the levels that are played; buildBoard empties the old grid,
 * deals colours and hats as plain data, then takes dragons to match. A touch breaks a hat or
 * removes a bareheaded dragon and adds to totalScore, which updateTime writes to the label. The
 * onBoard flag marks the cells whose dragon is still in play, and the level is cleared when none
 * is left.
 */
#include "gui/h3/mainGame/H3_MainGameView.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/OverlayKit.h"
#include "gui/base/ReusedAction.h"
#include "gui/dragon/DragonBoard.h"
#include "gui/h3/H3_EndGameView.h"
#include "gui/h3/H3_PreGame.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "gui/h3/mainGame/H3_DragonPool.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kLevelFile = "h3/lvl.json";
// Made once: a path longer than a short string would otherwise be allocated at every tap.
const std::string kTapSound = "h3/stick_grow_loop.wav";
const std::string kTimeUpSound = "sound/timer-stop.mp3";
constexpr float kScoreFontSize = 24.0f;
constexpr int kScoreZ = 100;
constexpr float kHudGap = 10.0f; // points kept free between the score box and the pause button

std::string checkLevel(const DragonBoard::FileLevel& level) {
    // Hats go to distinct dragons, and the second pass adds three.
    const int played = level.count + h3::kHatsPerPass * (h3::kPlayedPasses - 1);
    // Widened before multiplying, as the product of two file numbers may not fit in an int.
    const std::int64_t cells = static_cast<std::int64_t>(level.rows) * level.cols;
    if (played > cells) {
        return "asks for " + std::to_string(played) + " hats on " + std::to_string(cells) + " dragons";
    }
    return "";
}

} // namespace

H3_MainGameView* H3_MainGameView::create() {
    auto* view = new H3_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

H3_MainGameView::H3_MainGameView()
    : DragonMainGame("h3", h3::kLastLevel, {kLevelCleared, kTimeUp, kPaused}) {}

void H3_MainGameView::initData() {
    H3_DragonPool::getInstance();
    DragonMainGame::initData();
}

BasePreGame* H3_MainGameView::createPreGame() {
    return H3_PreGame::create(this);
}

BaseEndGame* H3_MainGameView::createEndGame() {
    return H3_EndGameView::create(this);
}

void H3_MainGameView::initOwnHud(const DragonBoard::Hud& hud) {
    engine::Sprite* scoreBox = engine::Sprite::create("h3/o diem.png");
    const engine::Size box = scoreBox->getContentSize();
    // The two boxes side by side from the left margin reach under the pause button on the
    // narrowest phones: there both shrink to end a margin short of it.
    const float left = hud.timeBox->getPositionX() - box.width / 2;
    const float pauseLeft = hud.pauseBtn->getPositionX() - hud.pauseBtn->getContentSize().width;
    // The score box's width stands for both boxes, so the two images are taken to be equally wide.
    // With width 100, left edge 10 and the pause button starting at 180, there are 160 points for
    // 200; at scale 0.8 the boxes are centred at 50 and 130 and end at 170, the gap of 10 before
    // the button.
    const float scale = OverlayKit::fitScale(2 * box.width, pauseLeft - left - kHudGap);
    hud.timeBox->setScale(scale);
    hud.timeBox->setPositionX(left + box.width * scale / 2);
    scoreBox->setScale(scale);
    scoreBox->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    scoreBox->setPosition(hud.timeBox->getPositionX() + box.width * scale, hud.timeBox->getPositionY());
    addChild(scoreBox, kScoreZ);
    scoreLabel = engine::Label::createWithTTF("Score: 100", kFont, kScoreFontSize);
    scoreLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // In the box's own unscaled coordinates, so the text shrinks along with the box.
    scoreLabel->setPosition(box.width / 2, box.height / 2);
    scoreBox->addChild(scoreLabel, kScoreZ);
}

void H3_MainGameView::initLevels() {
    board.reserve(static_cast<size_t>(DragonBoard::kMaxCount));

    const DragonBoard::FileLevels fileLevels =
        DragonBoard::readLevels(kLevelFile, h3::kBuiltInLevels, checkLevel);
    levels.clear();
    for (int pass = 0; pass < h3::kPasses; ++pass) {
        for (const DragonBoard::FileLevel& file : fileLevels) {
            levels.push_back({file.count + h3::kHatsPerPass * pass, file.rows, file.cols});
        }
    }
    // Any board may be of one colour: the pool starts with the largest board of every colour.
    int mostDragons = 0;
    int mostHats = 0;
    // Stops at the last played level: with the built-in levels that means 24 dragons of each
    // colour and 8 + 3 = 11 hats, not the 14 of the third pass.
    for (int index = 0; index <= h3::kLastLevel; ++index) {
        const LEVEL_INFO& level = levels[static_cast<size_t>(index)];
        mostDragons = std::max(mostDragons, level.rows * level.cols);
        mostHats = std::max(mostHats, level.hatCount);
    }
    H3_DragonPool::getInstance()->fill(static_cast<size_t>(mostDragons), static_cast<size_t>(mostHats));
}

void H3_MainGameView::updateTime() {
    DragonMainGame::updateTime();
    // touchBoard changes only totalScore, so new points show from the next call of this method.
    // The label is made in initOwnHud, which must have run before.
    scoreLabel->setString("Score: " + StringUtil::intToString(totalScore));
}

void H3_MainGameView::buildBoard(int index) {
    const LEVEL_INFO& level = levels[static_cast<size_t>(index)];
    boardOrigin = DragonBoard::boardOrigin(level.rows, level.cols);
    clearBoard();

    for (int row = 0; row < level.rows; ++row) {
        for (int col = 0; col < level.cols; ++col) {
            const int code = static_cast<int>(lrand48() % DragonBoard::kColorCount) + 1;
            board.push_back({nullptr, row, col, code, false, false});
        }
    }
    for (int hat = 0; hat < level.hatCount; ++hat) {
        // Draws again when the cell already has a hat; this ends because checkLevel keeps the hats
        // within the number of cells.
        for (;;) {
            const long row = lrand48() % level.rows;
            const long col = lrand48() % level.cols;
            // Cells were pushed row by row: on a board of 4 columns, row 2, column 1 is index 9.
            DRAGON_INFO& cell = board[static_cast<size_t>(row * level.cols + col)];
            if (!cell.hasHat) {
                cell.hasHat = true;
                break;
            }
        }
    }

    H3_DragonPool* pool = H3_DragonPool::getInstance();
    for (DRAGON_INFO& cell : board) {
        cell.dragon = pool->getDragon(cell.color);
        // Set only now that the cell has its dragon, so onBoard also promises a pointer that can
        // be used.
        cell.onBoard = true;
        placeOnBoard(cell.dragon.get(), cell.row, cell.col);
        if (cell.hasHat) {
            cell.dragon->createHat();
        }
    }
}

void H3_MainGameView::clearBoard() {
    H3_DragonPool* pool = H3_DragonPool::getInstance();
    for (DRAGON_INFO& cell : board) {
        // A dragon removed by a touch has already gone back to the pool and must not be given back
        // twice, though its cell still points to it.
        if (cell.onBoard) {
            // A hat still breaking would never finish once its dragon leaves the board.
            cell.dragon->takeOffHat();
            pool->returnDragon(cell.dragon.get(), cell.color);
        }
    }
    board.clear();
}

bool H3_MainGameView::touchBoard(const engine::Vec2& location) {
    const auto hit = std::find_if(board.begin(), board.end(), [&location](const DRAGON_INFO& cell) {
        return cell.onBoard && cell.dragon->getDragonRect().containsPoint(location);
    });
    if (hit == board.end()) {
        return false;
    }
    H3_Dragon* dragon = hit->dragon.get();
    switch (dragon->getHatState()) {
    case h3::kHatOn:
        SoundManager::getInstance()->playSound("h3/kick.wav");
        dragon->breakHat();
        totalScore += h3::kHatScore;
        break;
    case h3::kNoHat: {
        SoundManager::getInstance()->playSound(kTapSound);
        H3_DragonPool* pool = H3_DragonPool::getInstance();
        const int code = hit->color;
        engine::Sprite* paint = pool->getPaint(code);
        boardLayer->addChild(paint);
        paint->setPosition(dragon->getPositionX() + h3::kSplashX, dragon->getPositionY() + h3::kSplashY);
        ReusedAction::runAfresh(paint, pool->getSplash(paint));
        pool->returnDragon(dragon, code);
        hit->onBoard = false;
        totalScore += h3::kDragonScore;
        break;
    }
    // A hat that is still breaking takes the touch without sound or points; the dragon can be
    // removed once the hat is gone.
    default:
        break;
    }
    return true;
}

bool H3_MainGameView::isBoardCleared() const {
    return std::none_of(board.begin(), board.end(), [](const DRAGON_INFO& cell) { return cell.onBoard; });
}

void H3_MainGameView::onTimeUp() {
    SoundManager::getInstance()->playSound(kTimeUpSound);
}
