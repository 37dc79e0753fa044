/*
 * Starts the game from the start button and offers a close hook.
 */
#include "gui/base/BasePreGame.h"

#include "gui/base/BaseMainGame.h"

void BasePreGame::onStartBtnClicked(engine::Ref*) {
    // The hook runs first because `startGame()` removes this screen.
    doClose();
    game->startGame();
}

void BasePreGame::doClose() {
    onClose();
}

void BasePreGame::onClose() {}

void BasePreGame::bindButtons() {
    BaseOverlay::bindButtons();
    bind(startBtn, [this](engine::Ref* sender) { onStartBtnClicked(sender); });
}
