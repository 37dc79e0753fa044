#pragma once

#include "gui/base/BaseScoreOverlay.h"

/// The end screen: created hidden by the game, shown by `endGame()`, hidden again on restart.
class BaseEndGame : public BaseScoreOverlay {
protected:
    BaseEndGame() = default;
};
