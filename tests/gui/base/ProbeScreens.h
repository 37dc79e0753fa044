#pragma once

#include <string>
#include <vector>

#include "gui/base/BasePanelEndGame.h"
#include "gui/base/BasePanelPreGame.h"
#include "gui/base/OverlayFactory.h"
#include "gui/base/PauseUtil.h"
#include "tests/gui/base/ProbeGame.h"

/// A panel start screen that journals its close hook into the probe game.
class ProbePreGame : public BasePanelPreGame {
public:
    ProbePreGame() : BasePanelPreGame(kCommonPanelLook) {}

    void onClose() override { static_cast<ProbeGame*>(game)->journal.push_back("onClose"); }
};

/// A panel end screen on which a tap outside the panel restarts.
class ProbeEndGame : public BasePanelEndGame {
public:
    ProbeEndGame() : BasePanelEndGame(kLayout) {}

private:
    static constexpr PanelEndLayout kLayout{kCommonPanelLook, "TIME UP", "common/bgScore.png", 10.0f, true};
};

/// The probe's screens built from the framework alone.
inline ProbeGame::Screens probeScreens() {
    return {[](BaseMainGame* game) { return createOverlay<ProbePreGame>(game); },
            [](BaseMainGame* game) { return createOverlay<ProbeEndGame>(game); },
            [](BaseMainGame* game) {
                return PauseUtil::create(game);
            }};
}
