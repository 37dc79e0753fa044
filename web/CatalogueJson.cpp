// Writes games.js, the page's list of the games from the one game table (GameCatalog): a script that
// sets window.minigamesGames to [{"number", "code", "name", "goal"}, ...] in game-number order, for
// page.js to build the picker from. The web build runs this under node.
//     minigames_games_script OUTPUT_FILE
#include <cstdio>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/shell/GameCatalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: minigames_games_script OUTPUT_FILE\n", stderr);
        return 2;
    }
    rapidjson::StringBuffer json;
    rapidjson::Writer<rapidjson::StringBuffer> writer(json);
    writer.StartArray();
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        writer.StartObject();
        writer.Key("number");
        writer.Int(game.number);
        writer.Key("code");
        writer.String(game.code);
        writer.Key("name");
        writer.String(game.name);
        writer.Key("goal");
        writer.String(game.goal);
        writer.EndObject();
    }
    writer.EndArray();

    std::ofstream file(argv[1], std::ios::trunc);
    file << "// Made by the build from the game table (app/shell/GameCatalog.cpp); do not edit.\n"
         << "window.minigamesGames = " << json.GetString() << ";\n";
    if (!file.flush()) {
        std::fprintf(stderr, "minigames_games_script: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
