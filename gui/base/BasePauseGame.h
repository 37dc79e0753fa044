#pragma once

#include "gui/base/BaseOverlay.h"

/// The pause screen: made anew on every pause and added above everything; it takes every touch that
/// begins on it and removes itself after resume or restart.
class BasePauseGame : public BaseOverlay {
public:
    /// The game's `resumeGame()`, then `doClose()`.
    void onResumeBtnClicked(engine::Ref* sender);
    /// The game's `restartGame()`, then `doClose()`.
    void onRestartBtnClicked(engine::Ref* sender);
    /// Removes this screen from its parent, which destroys it.
    void doClose();

    /// Always true: the game beneath is paused.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    BasePauseGame() = default;

    void bindButtons() override;

    engine::MenuItemSprite* resumeBtn = nullptr;
    engine::MenuItemSprite* restartBtn = nullptr;
};
