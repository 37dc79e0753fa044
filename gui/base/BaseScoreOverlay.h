#pragma once

#include "gui/base/BaseOverlay.h"

namespace engine {
class Label;
}

/// What the end and continue screens share: a score readout and a restart button. It stays attached
/// while hidden, so it takes a touch only while visible.
class BaseScoreOverlay : public BaseOverlay {
public:
    /// The game's `restartGame()`.
    void onRestartBtnClicked(engine::Ref* sender);
    /// Shows `score` in decimal on `scoreLabel`; nothing without a label.
    virtual void setScore(int score);

protected:
    BaseScoreOverlay() = default;

    void bindButtons() override;

    engine::MenuItemSprite* restartBtn = nullptr;
    engine::Label* scoreLabel = nullptr;
};
