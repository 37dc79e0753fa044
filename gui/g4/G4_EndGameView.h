#pragma once

#include "gui/base/BasePanelEndGame.h"

/// Game G4's end screen.
class G4_EndGameView : public BasePanelEndGame {
public:
    /// A new, autoreleased end screen bound to `game`.
    static G4_EndGameView* create(BaseMainGame* game);

    G4_EndGameView();

    const char* getTypeName() const override { return "G4_EndGameView"; }
};
