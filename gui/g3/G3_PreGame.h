#pragma once

#include "gui/base/BasePanelPreGame.h"

/// Game G3's start screen.
class G3_PreGame : public BasePanelPreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static G3_PreGame* create(BaseMainGame* game);

    G3_PreGame();

    const char* getTypeName() const override { return "G3_PreGame"; }
};
