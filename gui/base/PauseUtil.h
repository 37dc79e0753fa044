#pragma once

#include "gui/base/BasePauseGame.h"

/// The standard pause screen: a panel with "CONTINUE", "RESTART" and a "Free coin" gift button.
class PauseUtil : public BasePauseGame {
public:
    /// A new, autoreleased pause screen bound to `game`.
    static PauseUtil* create(BaseMainGame* game);

protected:
    void initData() override;
};
