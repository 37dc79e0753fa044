#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

/// What the asset generator reads of the game table (GameCatalog): the JSON the build writes from
/// it (minigames_catalogue_json), so the generator repeats no list of games. "startGame", and
/// "games" with each game's "number", "code", "backdrop" and "figure" asset paths and "folders".
struct Catalogue {
    struct Game {
        int number = 0;
        std::string code;
        std::string backdrop;
        std::string figure;
        std::vector<std::string> folders; // the top-level asset folders only this game loads from
    };

    int startGame = 0;
    std::vector<Game> games;

    /// The catalogue in file, or nothing and the reason in error.
    [[nodiscard]] static std::optional<Catalogue> load(const std::string& file, std::string& error);
    /// Every game's own asset folders.
    [[nodiscard]] std::set<std::string> gameFolders() const;
};

} // namespace assetgen
