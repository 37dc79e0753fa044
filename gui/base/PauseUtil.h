#pragma once

#include <array>
#include <string_view>

#include "gui/base/BasePauseGame.h"
#include "gui/base/PanelLook.h"

/// The standard pause screen: a panel with "CONTINUE", "RESTART" and a "Free coin" gift button, in
/// H4's look whichever game it pauses (a game of another look writes a pause screen of its own, as
/// G1 and G2 do).
class PauseUtil : public BasePauseGame {
public:
    /// Its images: they stand in H4's asset folder, yet every game that pauses with this screen
    /// loads them, so they belong to the shared assets (GameCatalog::sharedAssets).
    static constexpr std::array<std::string_view, 2> kImages = {kH4PanelLook.panelImage,
                                                                kH4PanelLook.giftImage};

    /// A new, autoreleased pause screen bound to `game`.
    static PauseUtil* create(BaseMainGame* game);

protected:
    void initData() override;
};
