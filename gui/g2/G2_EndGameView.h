#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game G2's end screen.
class G2_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static G2_EndGameView* create(BaseMainGame* game);

    G2_EndGameView();

    const char* getTypeName() const override { return "G2_EndGameView"; }
};
