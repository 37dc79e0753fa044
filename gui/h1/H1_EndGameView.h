#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game H1's end screen.
class H1_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static H1_EndGameView* create(BaseMainGame* game);

    H1_EndGameView();

    const char* getTypeName() const override { return "H1_EndGameView"; }
};
