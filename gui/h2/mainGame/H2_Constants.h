#pragma once

#include "gui/dragon/DragonBoard.h"

// The numbers of game H2, with their units; those it shares with H3 are in DragonBoard.
namespace h2 {

inline constexpr int kPasses = 3;        // each file level is played with 0, 1 and 2 more colours
inline constexpr int kLastLevel = 29;    // index of the last level of a game
inline constexpr unsigned kRunLoops = 2; // the run animation plays twice (0.8 s)

// z-orders.
inline constexpr int kRepaintedZ = 0; // a repainted dragon stands in the view itself

// Log sites.
inline constexpr int kLogSiteFirstColor = 601;
inline constexpr int kLogSiteAddDragon = 602;
inline constexpr int kLogSiteRunEnded = 603;

// The levels the game ships with, played when its level file cannot be used.
inline constexpr DragonBoard::FileLevels kBuiltInLevels{{
    {1, 1, 2},
    {2, 1, 2},
    {2, 2, 2},
    {2, 2, 3},
    {2, 3, 3},
    {2, 3, 4},
    {2, 4, 4},
    {2, 5, 4},
    {2, 6, 4},
    {2, 6, 4},
}};

} // namespace h2
