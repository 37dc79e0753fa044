#include "app/shell/GameCatalog.h"

#include <cstddef>

namespace {

constexpr std::array<GameCatalogEntry, GameCatalog::kGameCount> kEntries = {{
    {1, "g1", "Tile Hop", "Hop between the tiles and collect the items before the 20 seconds run out.",
     "Tap a tile next to the character, diagonals included.", "g1/bg.png", "common/cha.png"},
    {2, "g2", "Line Climb", "Climb the lines on the safe pieces; traps cost three seconds.",
     "Tap the left or the right button.", "g2/bg0.png", "common/cha.png"},
    {3, "g3", "Conveyor Feast", "Feed the character the food that matches the oldest dish on the belt.",
     "Tap the matching food button of the five.", "g3/bg.png", "common/cha1.png"},
    {4, "g4", "Gap Runner", "Run along the grounds and jump the gaps; clocks add five seconds.",
     "Right half or the jump button: jump; left half: double jump.", "g4/bg.png", "g4/C1.png"},
    {5, "g5", "Stick Bridge", "Grow a stick just long enough to reach the next platform.",
     "Hold to grow the stick, release to let it fall.", "h1/bg 0.png", "h1/thuyen1.png"},
    {6, "g6", "Dragon Paint", "Repaint the dragons until the whole board shares one colour.",
     "Tap a dragon to give it the next colour.", "h2/bg.png", "h2/b0.png"},
    {7, "g7", "Hat Tap", "Clear the board of dragons; a dragon with a hat needs two taps.",
     "Tap a dragon to knock off its hat or remove it.", "h3/bg.png", "h3/g0.png"},
    {8, "g8", "Wall Leap", "Leap from wall to wall up the shaft past birds, squirrels, archers and cots.",
     "Tap: leap to the other wall. Ball button: a bubble.", "h4/bg0.png", "h4/cha0.png"},
}};

} // namespace

const std::array<GameCatalogEntry, GameCatalog::kGameCount>& GameCatalog::entries() {
    return kEntries;
}

const GameCatalogEntry* GameCatalog::find(int n) {
    return n >= 1 && n <= kGameCount ? &kEntries[static_cast<std::size_t>(n - 1)] : nullptr;
}
