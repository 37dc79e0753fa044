#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game G3's end screen.
class G3_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static G3_EndGameView* create(BaseMainGame* game);

    G3_EndGameView();

    const char* getTypeName() const override { return "G3_EndGameView"; }
};
