// Writes the game table (GameCatalog) as JSON for the rest of the web build: the asset generator
// draws the page's pictures from it and tools/web_site.py makes the asset packs and the page's
// games.js from it, so nothing repeats the table. The web build runs this under node.
//     minigames_catalogue_json OUTPUT_FILE
// {"title", "startGame", "games": [{"number", "code", "name", "goal", "controls", "backdrop", "figure",
//  "folders": [...]}, ...], "sharedFiles": [...]}, the games in game-number order; "sharedFiles" are
// the assets in a game's folders that every game loads.
#include <cstdio>
#include <fstream>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "app/shell/AppShell.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/HelloWorld.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: minigames_catalogue_json OUTPUT_FILE\n", stderr);
        return 2;
    }
    rapidjson::StringBuffer json;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(json);
    writer.StartObject();
    writer.Key("title");
    writer.String(AppShell::kTitle);
    writer.Key("startGame");
    writer.Int(HelloWorld::kStartGame);
    writer.Key("games");
    writer.StartArray();
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        writer.StartObject();
        writer.Key("number");
        writer.Int(game.number);
        for (const auto& [key, text] :
             {std::pair{"code", game.code}, std::pair{"name", game.name}, std::pair{"goal", game.goal},
              std::pair{"controls", game.controls}, std::pair{"backdrop", game.backdrop},
              std::pair{"figure", game.figure}}) {
            writer.Key(key);
            writer.String(text);
        }
        writer.Key("folders");
        writer.StartArray();
        for (const char* folder : game.assetFolders) {
            writer.String(folder);
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("sharedFiles");
    writer.StartArray();
    for (std::string_view path : GameCatalog::sharedAssets()) {
        writer.String(path.data(), static_cast<rapidjson::SizeType>(path.size()));
    }
    writer.EndArray();
    writer.EndObject();

    std::ofstream file(argv[1], std::ios::trunc);
    file << json.GetString() << "\n";
    if (!file.flush()) {
        std::fprintf(stderr, "minigames_catalogue_json: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
