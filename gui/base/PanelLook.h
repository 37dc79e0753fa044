#pragma once

#include <string_view>

/// The images that tell the two panel styles apart.
struct PanelLook {
    std::string_view panelImage;
    std::string_view giftImage;
    bool giftHasFreeCoinText = false; ///< the gift button carries "Free coin"
};

/// The panel of games G2 to H3.
inline constexpr PanelLook kCommonPanelLook{"common/bgPause.png", "common/gift.png", false};
/// The panel of game H4 and of the shared pause screen.
inline constexpr PanelLook kH4PanelLook{"h4/bgMenu.png", "h4/gift.png", true};
