#pragma once

#include <array>
#include <memory>
#include <span>

#include "bots/GameBot.h"

namespace engine {
class Node;
} // namespace engine

class BaseMainGame;

/// Everything the program knows of each of the eight games, in game-number order: the one table
/// that the root layer creates the games from, the bots' hosts make the bots from, and that the
/// desktop picker, the README's screenshot script and the web build (its picker, its asset packs) read.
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
    /// A new bot that plays view, a main view this entry's create() made, which must stay alive as
    /// long as the bot; seed drives the bots that choose at random. Null when view is null. A view
    /// of another game is a caller's bug (an assertion in debug builds, null otherwise).
    std::unique_ptr<GameBot> (*makeBot)(engine::Node* view, unsigned seed);
};

class GameCatalog {
public:
    static constexpr int kGameCount = 8;

    static const std::array<GameCatalogEntry, kGameCount>& entries();
    /// The entry of game number n (1..8), or null.
    static const GameCatalogEntry* find(int n);
    /// The bot of game n for view (see GameCatalogEntry::makeBot); null when n has no entry.
    static std::unique_ptr<GameBot> makeBot(int n, engine::Node* view, unsigned seed);
};
