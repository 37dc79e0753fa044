#pragma once

#include "gui/base/BaseOverlay.h"

/// The start screen: visible over a new view until its start button is pressed; takes a touch only
/// while visible.
class BasePreGame : public BaseOverlay {
public:
    /// `doClose()`, then the game's `startGame()`, which removes this screen from the view.
    void onStartBtnClicked(engine::Ref* sender);
    /// Runs the close hook; the screen itself leaves the view through `startGame()`.
    void doClose();
    /// Nothing in the base.
    virtual void onClose();

protected:
    BasePreGame() = default;

    void bindButtons() override;

    engine::MenuItemSprite* startBtn = nullptr;
};
