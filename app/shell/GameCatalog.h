#pragma once

#include <array>

/// What a player is told about each of the eight games, in game-number order: the one table that the
/// desktop picker, the README's screenshot script and the web page read.
struct GameCatalogEntry {
    int number;           // 1..8, as HelloWorld::getGame takes it
    const char* code;     // the game code of the ad-configuration request, "g1".."g8"
    const char* name;     // short title
    const char* goal;     // one line
    const char* controls; // one line; keys as the desktop host maps them
    const char* backdrop; // the game's own background image
    const char* figure;   // the game's own figure, drawn over the backdrop in a picture of the game
};

class GameCatalog {
public:
    static constexpr int kGameCount = 8;

    static const std::array<GameCatalogEntry, kGameCount>& entries();
    /// The entry of game number n (1..8), or null.
    static const GameCatalogEntry* find(int n);
};
