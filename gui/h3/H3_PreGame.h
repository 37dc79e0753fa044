#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game H3's start screen.
class H3_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static H3_PreGame* create(BaseMainGame* game);

    H3_PreGame();

    const char* getTypeName() const override { return "H3_PreGame"; }
};
