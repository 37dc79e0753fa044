/*
 * Passes the pause screen's buttons on to the main view and then takes the screen down.
 */
#include "gui/base/BasePauseGame.h"

#include "gui/base/BaseMainGame.h"

void BasePauseGame::onResumeBtnClicked(engine::Ref*) {
    game->resumeGame();
    // Comes last, since removal can destroy this screen and `game` could not be read afterwards.
    doClose();
}

void BasePauseGame::onRestartBtnClicked(engine::Ref*) {
    game->restartGame();
    doClose();
}

void BasePauseGame::doClose() {
    removeFromParent();
}

bool BasePauseGame::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void BasePauseGame::bindButtons() {
    BaseOverlay::bindButtons();
    bind(resumeBtn, [this](engine::Ref* sender) { onResumeBtnClicked(sender); });
    bind(restartBtn, [this](engine::Ref* sender) { onRestartBtnClicked(sender); });
}
