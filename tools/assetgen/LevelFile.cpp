/*
 * Checks the text of a level file and returns the first problem found, or an empty string. Levels
 * are tested in number order, from the shape of the data to the limits of the named game, so later
 * tests can rely on earlier ones.
 */
#include "tools/assetgen/LevelFile.h"

#include <rapidjson/document.h>

namespace assetgen {

std::string LevelFile::check(const std::string& json, const std::string& game) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError()) {
        return "not valid JSON (error " + std::to_string(doc.GetParseError()) + " at offset " +
               std::to_string(doc.GetErrorOffset()) + ")";
    }
    if (!doc.IsObject()) {
        return "the root is not an object";
    }
    // Looked up through a const view: two of rapidjson's non-const member iterators compare
    // ambiguously under C++20's reversed operators.
    const rapidjson::Value& root = doc;
    for (int n = 1; n <= kLevels; ++n) {
        std::string key = std::to_string(n);
        std::string where = "level \"" + key + "\": ";
        auto it = root.FindMember(key.c_str());
        if (it == root.MemberEnd()) {
            return where + "missing";
        }
        const auto& v = it->value;
        // The size test has to come before the indexing, which would be out of range in a shorter
        // array. Elements after the third are not looked at.
        if (!v.IsArray() || v.Size() < 3 || !v[0].IsInt() || !v[1].IsInt() || !v[2].IsInt()) {
            return where + "must be an array whose first three elements are integers";
        }
        int count = v[0].GetInt(), rows = v[1].GetInt(), cols = v[2].GetInt();
        if (rows < 1 || cols < 1) {
            return where + "rows and cols must be at least 1";
        }
        if (cols * kCellWidth > kScreenWidth || rows * kCellHeight > kBoardHeightLimit) {
            return where + std::to_string(rows) + " x " + std::to_string(cols) + " does not fit the screen";
        }
        // A game name other than the two tested here gets just the common checks above.
        if (game == "colours" && (count < 1 || count > 2)) {
            return where + "the base colour count must be 1 or 2";
        }
        // The second pass adds three hats, and hats go to distinct dragons.
        if (game == "hats" && (count < 0 || count + 3 > rows * cols)) {
            return where + "the base hat count plus 3 must be at most rows x cols";
        }
    }
    return {};
}

} // namespace assetgen
