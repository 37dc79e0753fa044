#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game H1's start screen.
class H1_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static H1_PreGame* create(BaseMainGame* game);

    H1_PreGame();

    const char* getTypeName() const override { return "H1_PreGame"; }
};
