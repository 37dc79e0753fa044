/*
 * Reads the JSON game catalogue into plain structs and answers which asset folders belong to
 * games. load checks the type of each value before reading it, and the first misfit ends the load
 * with a reason in error and no partial result. gameFolders then merges the folder lists of the
 * loaded games into the set that Manifest::load and Manifest::parse take as gameFolders.
 */
#include "tools/assetgen/Catalogue.h"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

// The order matters: RapidJSON's operator[] asserts on a member that is absent, so HasMember has
// to come first.
bool isString(const rapidjson::Value& object, const char* key) {
    return object.HasMember(key) && object[key].IsString();
}

} // namespace

std::optional<Catalogue> Catalogue::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read (the build writes it from the game table)";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document json;
    json.Parse(text.c_str());
    // Each test guards the next: HasMember needs an object, and GetInt and GetArray below need
    // these very types.
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("games") || !json["games"].IsArray() ||
        !json.HasMember("startGame") || !json["startGame"].IsInt()) {
        error = file + " is not a game catalogue";
        return std::nullopt;
    }
    Catalogue catalogue;
    catalogue.startGame = json["startGame"].GetInt();
    for (const rapidjson::Value& entry : json["games"].GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("number") || !entry["number"].IsInt() ||
            !isString(entry, "code") || !isString(entry, "backdrop") || !isString(entry, "figure") ||
            !entry.HasMember("folders") || !entry["folders"].IsArray()) {
            error = file + ": a game lacks its number, code, backdrop, figure or folders";
            return std::nullopt;
        }
        Game game{entry["number"].GetInt(),
                  entry["code"].GetString(),
                  entry["backdrop"].GetString(),
                  entry["figure"].GetString(),
                  {}};
        for (const rapidjson::Value& folder : entry["folders"].GetArray()) {
            if (!folder.IsString()) {
                error = file + ": game " + std::to_string(game.number) + " has a folder that is not a string";
                return std::nullopt;
            }
            game.folders.emplace_back(folder.GetString());
        }
        catalogue.games.push_back(std::move(game));
    }
    return catalogue;
}

// A folder listed twice, in one game or in two, appears once in the set.
std::set<std::string> Catalogue::gameFolders() const {
    std::set<std::string> folders;
    for (const Game& game : games) {
        folders.insert(game.folders.begin(), game.folders.end());
    }
    return folders;
}

} // namespace assetgen
