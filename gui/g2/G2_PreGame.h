#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game G2's start screen.
class G2_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static G2_PreGame* create(BaseMainGame* game);

    G2_PreGame();

    const char* getTypeName() const override { return "G2_PreGame"; }
};
