#pragma once

#include "gui/base/BasePauseGame.h"

/// Game G1's plain pause screen: "Resume", "Restart" and "More games" in the middle of the screen.
class G1_PauseLayer : public BasePauseGame {
public:
    /// A new, autoreleased pause screen bound to `game`.
    static G1_PauseLayer* create(BaseMainGame* game);

    const char* getTypeName() const override { return "G1_PauseLayer"; }

protected:
    void initData() override;
};
