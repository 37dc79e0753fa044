#include "desktop/GameSession.h"

#include "app/SoundManager.h"
#include "app/shell/GameControls.h"
#include "app/shell/HelloWorld.h"
#include "desktop/GamePicker.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "gui/base/BaseMainGame.h"

engine::Scene* GameSession::makePickerScene() {
    if (fitLayout) {
        fitLayout();
    }
    engine::Scene* next = GamePicker::createScene({[this](int chosen) { launch(chosen); },
                                                   [this] {
                                                       quitRequested = true;
                                                   }},
                                                  &picker);
    scene = next;
    root = nullptr;
    game = 0;
    return next;
}

engine::Scene* GameSession::makeGameScene(int chosen) {
    engine::Scene* next = HelloWorld::createScene(chosen, adServer, &root);
    picker = nullptr;
    game = chosen;
    scene = next;
    return next;
}

void GameSession::openPicker() {
    SoundManager::getInstance()->stopMusic();
    replaceWith(makePickerScene());
}

void GameSession::launch(int chosen) {
    if (fitLayout) {
        fitLayout();
    }
    replaceWith(makeGameScene(chosen));
}

void GameSession::replaceWith(engine::Scene* next) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(next);
    } else {
        director->runWithScene(next);
    }
}

BaseMainGame* GameSession::getGameView() const {
    return root ? root->getGameView() : nullptr;
}

void GameSession::back() {
    if (picker) {
        picker->back();
    } else if (!GameControls::pauseIfPlayed(getGameView())) {
        openPicker();
    }
}

void GameSession::pauseForBackground() {
    GameControls::pauseIfPlayed(getGameView());
}

void GameSession::toggleSound() {
    GameControls::toggleSound();
}

void GameSession::activate() {
    if (picker) {
        picker->activate();
    } else {
        GameControls::pressMainAction(getGameView(), game);
    }
}

void GameSession::moveSelection(int delta) {
    if (picker) {
        picker->moveSelection(delta);
    }
}
