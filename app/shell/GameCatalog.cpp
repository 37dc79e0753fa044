/*
 * Holds the fixed table of games and answers lookups in it by game number. Numbers start at 1 and
 * match the rows' places, which a compile-time check enforces, so find turns a number into an
 * index without searching. Callers of entries and find get the table's own rows, not copies, and a
 * null from find marks an unknown number.
 */
#include "app/shell/GameCatalog.h"

#include <cstddef>
#include <iterator>

#include "gui/base/PauseUtil.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "gui/h4/mainGame/H4_MainGameView.h"

namespace {

using MainTap = GameCatalogEntry::MainTap;

// Gives every view's create the same type, one returning BaseMainGame, so that each row can store
// it in the same field.
template <typename View> BaseMainGame* create() {
    return View::create();
}

// Folders do not follow the game codes: games g5 to g8 list h1 to h4, so a folder cannot be worked
// out from a code.
constexpr const char* kG1Folders[] = {"g1"};
constexpr const char* kG2Folders[] = {"g2"};
constexpr const char* kG3Folders[] = {"g3"};
constexpr const char* kG4Folders[] = {"g4"};
constexpr const char* kH1Folders[] = {"h1"};
constexpr const char* kH2Folders[] = {"h2"};
constexpr const char* kH3Folders[] = {"h3"};
constexpr const char* kH4Folders[] = {"h4"};

// The main taps: G4's right half jumps; H4 leaps from anywhere above its ball button.
constexpr GameCatalogEntry kEntries[] = {
    {1, "g1", "Tile Hop", "Hop between the tiles and collect the items before the 20 seconds run out.",
     "Tap a tile next to the character, diagonals included.", "g1/bg.png", "common/cha.png", kG1Folders,
     std::nullopt, create<G1_MainGameView>},
    {2, "g2", "Line Climb", "Climb the lines on the safe pieces; traps cost three seconds.",
     "Tap the left or the right button.", "g2/bg0.png", "common/cha.png", kG2Folders, std::nullopt,
     create<G2_MainGameView>},
    {3, "g3", "Conveyor Feast", "Feed the character the food that matches the oldest dish on the belt.",
     "Tap the matching food button of the five.", "g3/bg.png", "common/cha1.png", kG3Folders, std::nullopt,
     create<G3_MainGameView>},
    {4, "g4", "Gap Runner", "Run along the grounds and jump the gaps; clocks add five seconds.",
     "Right half or the jump button: jump; left half: double jump.", "g4/bg.png", "g4/C1.png", kG4Folders,
     MainTap{0.75f, 0.5f}, create<G4_MainGameView>},
    {5, "g5", "Stick Bridge", "Grow a stick just long enough to reach the next platform.",
     "Hold to grow the stick, release to let it fall.", "h1/bg 0.png", "h1/thuyen1.png", kH1Folders,
     std::nullopt, create<H1_MainGameView>},
    {6, "g6", "Dragon Paint", "Repaint the dragons until the whole board shares one colour.",
     "Tap a dragon to give it the next colour.", "h2/bg.png", "h2/b0.png", kH2Folders, std::nullopt,
     create<H2_MainGameView>},
    {7, "g7", "Hat Tap", "Clear the board of dragons; a dragon with a hat needs two taps.",
     "Tap a dragon to knock off its hat or remove it.", "h3/bg.png", "h3/g0.png", kH3Folders, std::nullopt,
     create<H3_MainGameView>},
    {8, "g8", "Wall Leap", "Leap from wall to wall up the shaft past birds, squirrels, archers and cots.",
     "Tap: leap to the other wall. Ball button: a bubble.", "h4/bg0.png", "h4/cha0.png", kH4Folders,
     MainTap{0.5f, 0.5f}, create<H4_MainGameView>},
};

// The row at index 4, for example, must carry number 5; the first row that breaks this gives
// false.
constexpr bool numberedInOrder() {
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        if (kEntries[i].number != static_cast<int>(i + 1)) {
            return false;
        }
    }
    return true;
}
// find relies on this order, so a row inserted or moved without renumbering stops the build
// instead of returning the wrong game.
static_assert(numberedInOrder(), "kEntries: number every row by its place in the table, from 1");

} // namespace

std::span<const GameCatalogEntry> GameCatalog::entries() {
    return kEntries;
}

int GameCatalog::count() {
    return static_cast<int>(std::size(kEntries));
}

const GameCatalogEntry* GameCatalog::find(int n) {
    // With eight rows, 8 gives kEntries[7], while 0 and 9 give null; the range test comes before
    // the index is formed.
    return n >= 1 && n <= count() ? &kEntries[static_cast<std::size_t>(n - 1)] : nullptr;
}

std::span<const std::string_view> GameCatalog::sharedAssets() {
    return PauseUtil::kImages;
}

std::string GameCatalog::requestCode(int n) {
    const GameCatalogEntry* entry = find(n);
    // A number without an entry still gets a code built from it: 12 gives g12.
    return entry ? entry->code : std::string("g").append(std::to_string(n));
}
