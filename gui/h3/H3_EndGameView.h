#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game H3's end screen.
class H3_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static H3_EndGameView* create(BaseMainGame* game);

    H3_EndGameView();

    const char* getTypeName() const override { return "H3_EndGameView"; }
};
