/*
 * Forwards the restart button to the main view and writes the score into the label.
 */
#include "gui/base/BaseScoreOverlay.h"

#include <string>

#include "engine/scene/Label.h"
#include "gui/base/BaseMainGame.h"

void BaseScoreOverlay::onRestartBtnClicked(engine::Ref*) {
    game->restartGame();
}

void BaseScoreOverlay::setScore(int score) {
    if (scoreLabel) {
        scoreLabel->setString(std::to_string(score));
    }
}

void BaseScoreOverlay::bindButtons() {
    // The base call keeps the gift button bound.
    BaseOverlay::bindButtons();
    bind(restartBtn, [this](engine::Ref* sender) { onRestartBtnClicked(sender); });
}
