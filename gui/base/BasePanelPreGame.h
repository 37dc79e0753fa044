#pragma once

#include "gui/base/BasePreGame.h"
#include "gui/base/PanelLook.h"

/// The panel start screen of games G2 to H4: "MAIN MENU" over "START GAME", "MORE GAMES" and a gift
/// button; both of the latter ask the host for an advertisement.
class BasePanelPreGame : public BasePreGame {
protected:
    explicit BasePanelPreGame(const PanelLook& panelLook) : look(panelLook) {}

    void initData() override;

private:
    PanelLook look;
};
