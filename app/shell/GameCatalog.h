#pragma once

#include <array>
#include <span>

class BaseMainGame;

/// Everything the program knows of each of the eight games, in game-number order: the one table
/// that the root layer creates the games from, and that the desktop picker, the README's screenshot
/// script and the web build (its picker, its asset packs) read. Their bots are GameBots', by the
/// same numbers.
struct GameCatalogEntry {
    int number;           // 1..8, as HelloWorld::getGame takes it
    const char* code;     // the game code of the ad-configuration request, "g1".."g8"
    const char* name;     // short title
    const char* goal;     // one line
    const char* controls; // one line; keys as the desktop host maps them
    const char* backdrop; // the game's own background image
    const char* figure;   // the game's own figure, drawn over the backdrop in a picture of the game
    /// The top-level asset folders that only this game loads from ("h1" holds h1/run/ too). Every
    /// other asset is shared by all the games, the shell and the framework; the web page downloads
    /// the shared ones and those of the game it plays.
    std::span<const char* const> assetFolders;
    /// A new autoreleased main view of the game, not yet in any scene.
    BaseMainGame* (*create)();
};

class GameCatalog {
public:
    static constexpr int kGameCount = 8;

    static const std::array<GameCatalogEntry, kGameCount>& entries();
    /// The entry of game number n (1..8), or null.
    static const GameCatalogEntry* find(int n);
};
