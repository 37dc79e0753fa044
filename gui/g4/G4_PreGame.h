#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game G4's start screen.
class G4_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static G4_PreGame* create(BaseMainGame* game);

    G4_PreGame();

    const char* getTypeName() const override { return "G4_PreGame"; }
};
