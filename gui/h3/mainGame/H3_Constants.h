#pragma once

#include "gui/dragon/DragonBoard.h"

// The numbers of game H3, with their units; those it shares with H2 are in DragonBoard.
namespace h3 {

inline constexpr int kPasses = 3;       // each file level is built with 0, 3 and 6 more hats
inline constexpr int kPlayedPasses = 2; // the third pass is never played
inline constexpr int kHatsPerPass = 3;
inline constexpr int kLastLevel = 19;    // index of the last level of a game
inline constexpr float kSplashX = 60.0f; // points right of the dragon's position
inline constexpr float kSplashY = 65.0f; // points above the dragon's position
inline constexpr float kHatX = 15.0f;    // points: the hat in the dragon's coordinates
inline constexpr float kHatY = 10.0f;
inline constexpr int kHatScore = 2;    // points for knocking a hat off
inline constexpr int kDragonScore = 1; // points for removing a dragon

// `hatState` of a dragon.
inline constexpr int kHatOn = 1;
inline constexpr int kHatBreaking = 2;
inline constexpr int kNoHat = 3;

// z-orders.
inline constexpr int kHatZ = 1; // above the dragon's sprite

// The levels the game ships with, played when its level file cannot be used.
inline constexpr DragonBoard::FileLevels kBuiltInLevels{{
    {0, 2, 2},
    {1, 2, 3},
    {1, 3, 3},
    {2, 3, 3},
    {2, 3, 4},
    {3, 4, 4},
    {4, 4, 4},
    {5, 5, 4},
    {6, 5, 4},
    {8, 6, 4},
}};

} // namespace h3
