#pragma once

#include <string_view>

#include "gui/base/BaseEndGame.h"
#include "gui/base/PanelLook.h"

namespace engine {
class Sprite;
}

/// What sets one game's panel end screen apart from another's.
struct PanelEndLayout {
    PanelLook look;
    std::string_view title;
    std::string_view scoreFrameImage;
    float scoreRaise = 0.0f;         ///< points the score sits above the frame's centre
    bool outsideTapRestarts = false; ///< a tap that ends outside the panel restarts the game
};

/// The panel end screen of games G2 to H4: a title, a close button that restarts, the score in its
/// frame and a gift button, on a darker veil.
class BasePanelEndGame : public BaseEndGame {
public:
    /// Restarts the game when the layout asks for it and the touch ended outside `bgPanel`.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    explicit BasePanelEndGame(const PanelEndLayout& panelLayout) : layout(panelLayout) {}

    void initData() override;

    engine::Sprite* bgPanel = nullptr;

private:
    PanelEndLayout layout;
};
