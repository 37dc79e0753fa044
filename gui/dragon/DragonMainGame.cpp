/*
 * Runs a round of a dragon game, from the countdown through one board after another to the end
 * screen. initData must come first, as it makes the board layer, the screens, the show and the end
 * action that the other methods use. After that onFrame spends the time and onTouchBegan may clear
 * a board; both read the state through getGameState, so a pause stops them without changing
 * gameState. Running out of time and passing the last level both lead to doEndGame, which leaves
 * endGame to an action.
 */
#include "gui/dragon/DragonMainGame.h"

#include <utility>

#include "app/SoundManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePreGame.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"

namespace {

constexpr int kOverlayZ = 100; // the start and end screens

} // namespace

DragonMainGame::DragonMainGame(std::string assetFolder, int finalLevel, StateNumbers stateNumbers)
    : folder(std::move(assetFolder)), lastLevel(finalLevel), states(stateNumbers) {}

void DragonMainGame::initData() {
    initGui();
    initGame();
    SoundManager::getInstance()->playMusic(folder + "/bg_country.mp3", true);

    preGameLayer = createPreGame();
    addChild(preGameLayer, kOverlayZ);
    endGameLayer = createEndGame();
    endGameLayer->setVisible(false);
    addChild(endGameLayer, kOverlayZ);

    // Harmless before the first start: gameState is still kIdle, so onFrame does nothing.
    schedule([this](float dt) { onFrame(dt); }, folder + ".frame");
    extraSecond.emplace(this, folder);
    end = engine::Sequence::create(engine::CallFunc::create([this] { endGame(); }));
    TouchListeners::attach(this, &DragonMainGame::onTouchBegan, &DragonMainGame::onTouchMoved,
                           &DragonMainGame::onTouchEnded);
    initLevels();
}

void DragonMainGame::initGui() {
    const DragonBoard::Hud hud = DragonBoard::addHud(this, folder);
    timeLabel = hud.timeLabel;
    pauseBtn = hud.pauseBtn;
    adsBtn = hud.adsBtn;
    boardLayer = hud.boardLayer;
    initOwnHud(hud);
    DragonBoard::addBackground(this, folder);
}

void DragonMainGame::initGame() {
    initGameBtn();
}

void DragonMainGame::initGameBtn() {}

bool DragonMainGame::onStart() {
    onRestart();
    return false;
}

bool DragonMainGame::onRestart() {
    // The end of the round before, still waiting for its frame, must not end this one.
    stopAllActions();
    gameState = kIdle;
    timeLeft = DragonBoard::kGameTime;
    totalScore = 0;
    // initNextLevel adds one first, so the round opens on level 0, with no points and no
    // cleared-level show.
    levelIndex = -1;
    boardLayer->setPosition(0.0f, 0.0f);
    initNextLevel();
    return false;
}

// The pause is the base's alone: while it lasts the state reads as paused (getGameState), and
// gameState keeps what the level was doing for the resume.
void DragonMainGame::onPause() {}

void DragonMainGame::onResume() {
    pauseBtn->setEnabled(true);
}

void DragonMainGame::onEndGame() {
    endGameLayer->setScore(totalScore);
}

int DragonMainGame::getGameState() const {
    return isPaused() ? states.paused : gameState;
}

BasePauseGame* DragonMainGame::getPauseLayer() {
    return PauseUtil::create(this);
}

void DragonMainGame::onFrame(float dt) {
    if (getGameState() == kPlaying) {
        timeLeft -= dt;
        // Exactly zero still plays on. With 0.01 left and a dt of 0.02, the time is set back to 0,
        // so the label reads "0.00" and not a negative number.
        if (timeLeft < 0) {
            timeLeft = 0;
            onTimeUp();
            gameState = states.timeUp;
        }
        updateTime();
    }
    // Going idle at once makes the end run once. The game's timeUp number must differ from kIdle,
    // or every idle frame would end the game again.
    if (getGameState() == states.timeUp) {
        gameState = kIdle;
        doEndGame();
    }
}

void DragonMainGame::updateTime() {
    timeLabel->setString(DragonBoard::countdownText(timeLeft));
}

void DragonMainGame::initNextLevel() {
    levelIndex += 1;
    if (levelIndex > 0) {
        totalScore += levelPoints(levelIndex - 1);
    }
    // With a lastLevel of 9, clearing level 9 moves the index to 10: its points are already added
    // above, and no board is built.
    if (levelIndex > lastLevel) {
        gameState = kIdle;
        doEndGame();
        return;
    }
    buildBoard(levelIndex);
    if (levelIndex != 0) {
        extraSecond->play();
    }
    gameState = kPlaying;
}

void DragonMainGame::placeOnBoard(engine::Node* dragon, int row, int col) {
    boardLayer->addChild(dragon);
    dragon->setPosition(DragonBoard::cellPosition(boardOrigin, row, col));
}

bool DragonMainGame::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The state is tested first, so touchBoard is never called while idle or paused.
    if (getGameState() != kPlaying || !touchBoard(touch->getLocation())) {
        return false;
    }
    if (isBoardCleared()) {
        // Holds only while the next board is built; initNextLevel then sets kPlaying, or kIdle
        // after the last level.
        gameState = states.levelCleared;
        timeLeft += DragonBoard::kExtraSecond;
        initNextLevel();
    }
    return true;
}

void DragonMainGame::onTouchMoved(engine::Touch*, engine::Event*) {}

void DragonMainGame::onTouchEnded(engine::Touch*, engine::Event*) {}

void DragonMainGame::doEndGame() {
    leaveBoard();
    // The action lets the current touch or frame finish before endGame runs, and a second call
    // while it waits does not start it again.
    ReusedAction::runUnlessRunning(this, end.get());
}
