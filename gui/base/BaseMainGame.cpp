#include "gui/base/BaseMainGame.h"

#include <cassert>

#include "app/ModelLocator.h"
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
    isRunning = onStart();
    doRestart();
}

void BaseMainGame::restartGame() {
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
    showButton(pauseBtn, false);
    showButton(adsBtn, false);
    showLabel(timeLabel, false);
    showLabel(scoreLabel, false);
    isRunning = false;
    onPause();
    addChild(getPauseLayer(), kPauseLayerZOrder);
}

void BaseMainGame::resumeGame() {
    showHud();
    onResume();
    isRunning = true;
}

void BaseMainGame::endGame() {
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

void BaseMainGame::showHud() {
    showButton(pauseBtn, true);
    showButton(adsBtn, true);
    showLabel(timeLabel, true);
    showLabel(scoreLabel, true);
}
