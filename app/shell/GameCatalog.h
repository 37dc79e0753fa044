#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class BaseMainGame;

/// Everything the program knows of each game, in game-number order: the one table of the games and
/// the one count of them. The root layer creates the games from it; the desktop picker and
/// --list-games, the README's screenshot script, the asset generator (the games' folders) and the
/// web build (its picker, pictures and asset packs, through the JSON CatalogueJson writes) read it,
/// and so do the tests that walk every game. Their bots are GameBots', by the same numbers.
struct GameCatalogEntry {
    /// Where a key's tap presses a game's main action, as shares of the visible width and height.
    struct MainTap {
        float x;
        float y;
    };

    int number;           // 1, 2, ... in table order, as HelloWorld::getGame takes it
    const char* code;     // the game code of the ad-configuration request, "g<number>"
    const char* name;     // short title
    const char* goal;     // one line
    const char* controls; // one line; keys as the desktop host maps them
    const char* backdrop; // the game's own background image
    const char* figure;   // the game's own figure, drawn over the backdrop in a picture of the game
    /// The top-level asset folders that only this game loads from ("h1" holds h1/run/ too). Every
    /// other asset is shared by all the games, the shell and the framework; the web page downloads
    /// the shared ones and those of the game it plays.
    std::span<const char* const> assetFolders;
    /// Where Enter and Space tap (GameControls::pressMainAction), for a game with one main action
    /// besides its on-screen buttons; none for the others.
    std::optional<MainTap> mainTap;
    /// A new autoreleased main view of the game, not yet in any scene.
    BaseMainGame* (*create)();
};

class GameCatalog {
public:
    /// Every game, numbered 1 to count() in this order.
    static std::span<const GameCatalogEntry> entries();
    /// How many games there are: the rows of the table.
    static int count();
    /// The entry of game number n (1 to count()), or null.
    static const GameCatalogEntry* find(int n);
    /// The code the ad-configuration request sends for number n: its entry's code, or for a number
    /// without an entry "g<n>", which the request sends all the same.
    static std::string requestCode(int n);
    /// The assets in a game's own folders that every game loads all the same (the shared pause
    /// screen's images, in H4's folder): they go with the shared assets, not with that game's.
    static std::span<const std::string_view> sharedAssets();
};
