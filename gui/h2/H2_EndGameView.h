#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game H2's end screen.
class H2_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static H2_EndGameView* create(BaseMainGame* game);

    H2_EndGameView();

    const char* getTypeName() const override { return "H2_EndGameView"; }
};
