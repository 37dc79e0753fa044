#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game H2's start screen.
class H2_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static H2_PreGame* create(BaseMainGame* game);

    H2_PreGame();

    const char* getTypeName() const override { return "H2_PreGame"; }
};
