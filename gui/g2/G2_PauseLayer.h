#pragma once

#include "gui/base/BasePauseGame.h"

/// An alternative plain pause screen for game G2 ("Resume" above "Restart"); the game uses the
/// shared pause screen.
class G2_PauseLayer : public BasePauseGame {
public:
    /// A new, autoreleased pause screen bound to `game`.
    static G2_PauseLayer* create(BaseMainGame* game);

    const char* getTypeName() const override { return "G2_PauseLayer"; }

protected:
    void initData() override;
};
