#pragma once

#include "gui/base/BasePreGame.h"

/// Game G1's plain start screen: "Start" above "More games" in the middle of the screen.
class G1_PreGame : public BasePreGame {
public:
    /// A new, autoreleased start screen bound to `game`.
    static G1_PreGame* create(BaseMainGame* game);

    const char* getTypeName() const override { return "G1_PreGame"; }

protected:
    void initData() override;
};
