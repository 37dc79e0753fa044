#include "gui/base/BaseMainGame.h"

#include <cassert>

#include "app/ModelLocator.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/base/BasePreGame.h"

namespace {

void showButton(engine::MenuItemSprite* button, bool shown) {
    if (button) {
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

void showLabel(engine::Label* label, bool shown) {
    if (label) {
        label->setVisible(shown);
    }
}

} // namespace

bool BaseMainGame::init() {
    // The view fills the screen, so touches and layouts relative to it see the whole visible area.
    engine::Layer::init();
    initData();
    assert(endGameLayer && "initData() must create the end screen and store it in endGameLayer");
    if (pauseBtn) {
        pauseBtn->setCallback([this](engine::Ref* sender) { onPausetnClicked(sender); });
    }
    if (adsBtn) {
        adsBtn->setCallback([this](engine::Ref* sender) { onAdsBtnClicked(sender); });
    }
    showButton(pauseBtn, false);
    showButton(adsBtn, false);
    showLabel(scoreLabel, false);
    showLabel(timeLabel, false);
    return true;
}

void BaseMainGame::startGame() {
    if (preGameLayer) {
        preGameLayer->removeFromParent();
        preGameLayer = nullptr;
    }
    phase = Phase::Playing;
    ++roundsBegun;
    isRunning = onStart();
    doRestart();
}

void BaseMainGame::restartGame() {
    cancelTouchesInProgress();
    phase = Phase::Playing;
    endsAfterPause = false;
    ++roundsBegun;
    isRunning = onRestart();
    doRestart();
}

void BaseMainGame::doRestart() {
    showHud();
    if (scoreLabel) {
        scoreLabel->setString("Score: 0");
    }
    endGameLayer->setVisible(false);
}

void BaseMainGame::pauseGame() {
    // Nothing to pause before the start, and one pause screen at a time (a host may ask again).
    if (phase == Phase::Created || phase == Phase::Paused) {
        return;
    }
    pausedFrom = phase;
    phase = Phase::Paused;
    showButton(pauseBtn, false);
    showButton(adsBtn, false);
    showLabel(timeLabel, false);
    showLabel(scoreLabel, false);
    isRunning = false;
    onPause();
    cancelTouchesInProgress();
    addChild(getPauseLayer(), kPauseLayerZOrder);
}

void BaseMainGame::resumeGame() {
    if (phase != Phase::Paused) {
        return;
    }
    phase = pausedFrom;
    if (phase == Phase::Ended) {
        // A pause taken over the end screen (its gift button) goes back to the ended game as it was:
        // what onPause froze goes on, the game stays stopped.
        isRunning = false;
        onResume();
        showButton(adsBtn, true);
        showLabel(timeLabel, true);
        showLabel(scoreLabel, true);
        return;
    }
    showHud();
    // Before the hook, which then sees the round as it goes on and may change the flag itself.
    isRunning = !isAskingToContinue();
    onResume();
    if (endsAfterPause) {
        endsAfterPause = false;
        endGame();
    }
}

bool BaseMainGame::acceptsInput() const {
    return phase == Phase::Playing && !isAskingToContinue();
}

void BaseMainGame::endGame() {
    // A round ends once: a second call (a late call-back, a press caught across the end) would
    // hand the end screen a changed score after it was shown.
    if (phase == Phase::Ended) {
        return;
    }
    if (phase == Phase::Paused) {
        // The end screen never shows under the pause screen: the round ends when the pause is over.
        endsAfterPause = pausedFrom == Phase::Playing;
        return;
    }
    cancelTouchesInProgress();
    phase = Phase::Ended;
    isRunning = false;
    if (pauseBtn) {
        pauseBtn->setVisible(false);
    }
    endGameLayer->setVisible(true);
    onEndGame();
}

void BaseMainGame::onPausetnClicked(engine::Ref*) {
    pauseGame();
}

void BaseMainGame::onAdsBtnClicked(engine::Ref*) {
    pauseGame();
    ModelLocator::getInstance()->showAds();
}

void BaseMainGame::cancelTouchesInProgress() {
    engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
}

void BaseMainGame::showHud() {
    showButton(pauseBtn, true);
    showButton(adsBtn, true);
    showLabel(timeLabel, true);
    showLabel(scoreLabel, true);
}
