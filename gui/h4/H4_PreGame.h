#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game H4's start screen.
class H4_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static H4_PreGame* create(BaseMainGame* game);

    H4_PreGame();

    const char* getTypeName() const override { return "H4_PreGame"; }
};
