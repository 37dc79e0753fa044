#pragma once

#include <string>

#include "tools/assetgen/Catalogue.h"

namespace assetgen {

/// The web page's own pictures, drawn from the generated asset tree: a picture of each game (its
/// backdrop with its figure over it, for the picker and the loading screen) and the icons of the
/// installed page (the start game's picture, square). The games come from the catalogue of the game
/// table.
class WebArt {
public:
    static constexpr int kPictureWidth = 270; // pixels: a 9:16 card at three pixels a point
    static constexpr int kPictureHeight = 480;
    static constexpr int kIconSizes[] = {192, 512};

    /// Writes outDir/pictures/<code>.png for every game and outDir/icons/icon-<size>.png. Empty on
    /// success, else what failed.
    [[nodiscard]] static std::string write(const Catalogue& catalogue, const std::string& assetsDir,
                                           const std::string& outDir);
};

} // namespace assetgen
