#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game H4's end screen.
class H4_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static H4_EndGameView* create(BaseMainGame* game);

    H4_EndGameView();

    const char* getTypeName() const override { return "H4_EndGameView"; }
};
