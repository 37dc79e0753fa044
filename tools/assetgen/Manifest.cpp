/*
 * Turns the manifest text into a list of checked entries, in two passes. The first takes one line
 * at a time: tokenize splits it, then the path, recipe, parameters, extension and size are checked
 * in that order, and the entry joins entries_ and index_. The second follows the links between
 * entries, such as frame to atlas, which can point forwards in the file. Both passes stop at the
 * first problem and report it through one lambda that writes the line number, path and reason into
 * error. An entry's kind starts as that of its recipe in the shared RecipeBook.
 */
#include "tools/assetgen/Manifest.h"

#include "tools/assetgen/FramePacker.h"
#include "tools/assetgen/RecipeBook.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

constexpr int kMaxImageSide = 4096; // pixels; larger textures fail on many phones

// The folders every game, the shell and the framework load from; each game's own come from the
// game table.
const std::set<std::string> kSharedFolders = {"common", "fonts", "sound"};

// Takes the text after the last dot with its case kept, so "a/b.c.PNG" gives "PNG", which
// checkExtension refuses for an image.
std::string extensionOf(const std::string& path) {
    auto dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// Returns an empty string for a good path, else the reason. A path with no slash, such as
// "icon.png", lies at the top of the tree and skips the folder test.
std::string checkPath(const std::string& path, const std::set<std::string>& gameFolders) {
    if (path.empty()) {
        return "the path is empty";
    }
    // getline below yields no empty part after a trailing slash, so "common/" would pass the
    // component test if it were not refused here.
    if (path.front() == '/' || path.back() == '/') {
        return "the path must be relative to the asset root and name a file";
    }
    for (char c : path) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-' ||
                  c == '.' || c == '/';
        if (!ok) {
            return std::string("the path holds the character '") + c + "'";
        }
    }
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return "the path has an empty, '.' or '..' component";
        }
    }
    auto slash = path.find('/');
    if (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        if (!kSharedFolders.count(folder) && !gameFolders.count(folder)) {
            return "the folder '" + folder + "' is not one the games load from (the shared ones, " +
                   "or a game's own in the game table)";
        }
    }
    return {};
}

std::string checkExtension(AssetKind kind, const std::string& ext) {
    switch (kind) {
    case AssetKind::Image:
    case AssetKind::Frame:
    case AssetKind::Atlas:
        return ext == "png" ? "" : "an image must be a .png file";
    case AssetKind::FrameSheet:
    case AssetKind::Particles:
        return ext == "plist" ? "" : "this recipe writes a .plist file";
    case AssetKind::Sound:
        return ext == "wav" || ext == "mp3" ? "" : "a sound must be a .wav or .mp3 file";
    case AssetKind::Font:
        return ext == "ttf" || ext == "TTF" ? "" : "a font must be a .ttf file";
    case AssetKind::Levels:
        return ext == "json" ? "" : "a level file must be a .json file";
    }
    return "unknown kind";
}

bool isPicture(AssetKind kind) {
    return kind == AssetKind::Image || kind == AssetKind::Frame || kind == AssetKind::Atlas;
}

// Splits a line into words; a word in double quotes (or a key="value") may hold spaces.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A # starts a comment only where a word would begin: in "a#b" it is part of the word.
        if (line[i] == '#') {
            break;
        }
        std::string word;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            // Quotes are dropped and what they hold joins the current word, so from="My Font.ttf"
            // becomes the single word from=My Font.ttf, and "" becomes an empty word.
            if (line[i] == '"') {
                auto close = line.find('"', i + 1);
                if (close == std::string::npos) {
                    error = "a quote is not closed";
                    return false;
                }
                word += line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// Checks the form only; parse checks the range. For "64x32" the x is at index 2, the first strtol
// must stop exactly there and the second at the end, so "64x", "6 4x32" and "64x32x2" fail.
bool parseSize(const std::string& word, int& w, int& h) {
    auto x = word.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= word.size()) {
        return false;
    }
    char* end = nullptr;
    w = static_cast<int>(std::strtol(word.c_str(), &end, 10));
    if (end != word.c_str() + x) {
        return false;
    }
    h = static_cast<int>(std::strtol(word.c_str() + x + 1, &end, 10));
    return *end == '\0';
}

} // namespace

std::string ManifestEntry::param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

int ManifestEntry::intParam(const std::string& key, int fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : std::atoi(it->second.c_str());
}

std::optional<Manifest> Manifest::load(const std::string& file, const std::set<std::string>& gameFolders,
                                       std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), gameFolders, error);
}

std::optional<Manifest> Manifest::parse(const std::string& text, const std::set<std::string>& gameFolders,
                                        std::string& error) {
    Manifest manifest;
    const RecipeBook& book = RecipeBook::instance();
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so it reports the line being handled at the time of the call.
    // It returns std::nullopt, which this method can pass straight on as its own result.
    auto fail = [&](const std::string& path, const std::string& why) {
        error = "manifest line " + std::to_string(number) + ": \"" + path + "\": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!tokenize(line, words, why)) {
            return fail(line, why);
        }
        if (words.empty()) {
            continue;
        }
        ManifestEntry entry;
        entry.line = number;
        entry.path = words[0];
        if (words.size() < 3) {
            return fail(entry.path, "expected: \"path\" WIDTHxHEIGHT-or-dash recipe [key=value ...]");
        }
        if (auto bad = checkPath(entry.path, gameFolders); !bad.empty()) {
            return fail(entry.path, bad);
        }
        if (manifest.index_.count(entry.path)) {
            return fail(entry.path, "listed twice (first on line " +
                                        std::to_string(manifest.entries_[manifest.index_[entry.path]].line) +
                                        ")");
        }
        entry.recipe = words[2];
        const Recipe* recipe = book.find(entry.recipe);
        if (!recipe) {
            return fail(entry.path, "unknown recipe '" + entry.recipe + "'");
        }
        for (size_t i = 3; i < words.size(); ++i) {
            // Splits at the first '=', so a value may hold more of them; a key given twice keeps
            // its last value.
            auto eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                return fail(entry.path, "'" + words[i] + "' is not key=value");
            }
            entry.params[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        entry.kind = recipe->kind;
        // An image recipe with an in parameter yields an atlas frame. The kind has to be settled
        // before the extension and size checks, which depend on it.
        if (entry.kind == AssetKind::Image && entry.params.count("in")) {
            entry.kind = AssetKind::Frame;
        }
        if (auto bad = book.checkParams(*recipe, entry); !bad.empty()) {
            return fail(entry.path, bad);
        }
        if (auto bad = checkExtension(entry.kind, extensionOf(entry.path)); !bad.empty()) {
            return fail(entry.path, bad);
        }
        if (isPicture(entry.kind)) {
            if (!parseSize(words[1], entry.width, entry.height)) {
                return fail(entry.path, "size '" + words[1] + "' is not WIDTHxHEIGHT");
            }
            if (entry.width < 1 || entry.height < 1 || entry.width > kMaxImageSide ||
                entry.height > kMaxImageSide) {
                return fail(entry.path,
                            "size " + words[1] + " is outside 1 to " + std::to_string(kMaxImageSide));
            }
        } else if (words[1] != "-") {
            return fail(entry.path, "only images have a pixel size; write '-'");
        }
        // Done before the push and the move: size() is still the index the entry is about to get,
        // and the move may empty entry.path.
        manifest.index_[entry.path] = manifest.entries_.size();
        manifest.entries_.push_back(std::move(entry));
    }

    // Cross references, now that every path is known.
    for (const auto& entry : manifest.entries_) {
        // Points fail back at this entry's own line; after the first pass number holds the count
        // of lines.
        number = entry.line;
        auto refersTo = [&](const std::string& key, AssetKind kind,
                            const char* what) -> const ManifestEntry* {
            // A missing parameter reads as "", which checkPath never lets in as a path, so find
            // returns null and the reference is refused.
            const ManifestEntry* target = manifest.find(entry.param(key));
            if (!target || target->kind != kind) {
                fail(entry.path,
                     key + "=" + entry.param(key) + " does not name " + what + " in the manifest");
                return nullptr;
            }
            return target;
        };
        switch (entry.kind) {
        case AssetKind::Frame:
            if (!refersTo("in", AssetKind::Atlas, "an atlas")) {
                return std::nullopt;
            }
            break;
        case AssetKind::Atlas: {
            const ManifestEntry* sheet = refersTo("sheet", AssetKind::FrameSheet, "a frame sheet");
            if (!sheet) {
                return std::nullopt;
            }
            // The link must hold both ways: if atlas a.png names sheet a.plist, that sheet's atlas
            // parameter must be a.png. Two atlases therefore cannot share a sheet.
            if (sheet->param("atlas") != entry.path) {
                return fail(entry.path, "its sheet " + sheet->path + " names another atlas");
            }
            auto frames = manifest.framesOf(entry.path);
            if (frames.empty()) {
                return fail(entry.path, "no frame is packed into this atlas");
            }
            std::string packError;
            // The placement is thrown away; only whether the frames fit matters here. An empty
            // frame list is ruled out above, so an empty result means failure.
            if (packFrames(entry, frames, packError).empty()) {
                return fail(entry.path, packError);
            }
            break;
        }
        case AssetKind::FrameSheet:
            if (!refersTo("atlas", AssetKind::Atlas, "an atlas")) {
                return std::nullopt;
            }
            break;
        case AssetKind::Particles:
            if (!refersTo("texture", AssetKind::Image, "an image")) {
                return std::nullopt;
            }
            break;
        default:
            break;
        }
    }
    return manifest;
}

// index_ holds positions, not pointers, as entries_ may move its elements when it grows.
const ManifestEntry* Manifest::find(const std::string& path) const {
    auto it = index_.find(path);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Scans the whole list, so frames keep the manifest order in which packFrames places them. The
// pointers lead into entries_ and hold as long as the manifest lives and its list is unchanged.
std::vector<const ManifestEntry*> Manifest::framesOf(const std::string& atlasPath) const {
    std::vector<const ManifestEntry*> frames;
    for (const auto& entry : entries_) {
        if (entry.kind == AssetKind::Frame && entry.param("in") == atlasPath) {
            frames.push_back(&entry);
        }
    }
    return frames;
}

} // namespace assetgen
