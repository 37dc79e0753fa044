/*
 * Holds the table of recipes and judges a manifest entry's parameters against it. The constructor
 * fills the table from three other functions and then from its own list, and instance hands out
 * the one const book, so nothing is added through it later. Manifest::parse looks a recipe up with
 * find and passes it to checkParams, which returns the first reason to refuse or an empty string.
 * The choice, integer and text helpers build the ParamSpec rows of a recipe.
 */
#include "tools/assetgen/RecipeBook.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

ParamSpec choice(std::string key, std::vector<std::string> words, bool required) {
    return ParamSpec{std::move(key), ParamSpec::Type::Choice, std::move(words), 0, 0, required};
}

ParamSpec integer(std::string key, int lo, int hi, bool required) {
    return ParamSpec{std::move(key), ParamSpec::Type::Int, {}, lo, hi, required};
}

ParamSpec text(std::string key, bool required) {
    return ParamSpec{std::move(key), ParamSpec::Type::Text, {}, 0, 0, required};
}

const RecipeBook& RecipeBook::instance() {
    // Built on the first call. The functions the constructor runs have to use the book they are
    // given, since calling instance from them would enter this initialisation again.
    static const RecipeBook book;
    return book;
}

RecipeBook::RecipeBook() {
    addInterfaceRecipes(*this);
    addActorRecipes(*this);
    addSceneryRecipes(*this);
    // Recipes whose output is not drawn: their generators live beside the manifest runner.
    add({"atlas", AssetKind::Atlas, {text("sheet")}, {}});
    add({"framesheet", AssetKind::FrameSheet, {text("atlas")}, {}});
    add({"particles", AssetKind::Particles, {text("texture"), choice("style", {"burst", "sparkle"})}, {}});
    add({"font", AssetKind::Font, {text("from"), text("licence")}, {}});
    add({"levels", AssetKind::Levels, {text("from"), choice("game", {"colours", "hats"})}, {}});
    // SoundSynth::clip tests for these words; one added here without a branch there gets its last
    // sound, "dead".
    add({"sound",
         AssetKind::Sound,
         {choice("clip", {"jump", "jump_high", "pop", "slice", "chew", "victory", "perfect", "kick",
                          "timer_stop", "time_pick", "grow", "fall", "dead"})},
         {}});
    add({"tune", AssetKind::Sound, {choice("style", {"bright", "sea", "country", "shaft", "meadow"})}, {}});
}

void RecipeBook::add(Recipe recipe) {
    recipes_.push_back(std::move(recipe));
}

const Recipe* RecipeBook::find(const std::string& name) const {
    auto it = std::find_if(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.name == name; });
    return it == recipes_.end() ? nullptr : &*it;
}

std::string RecipeBook::checkParams(const Recipe& recipe, const ManifestEntry& entry) const {
    for (const auto& [key, value] : entry.params) {
        // Accepted for every image recipe without being declared; Manifest::parse uses it to turn
        // the entry into a frame.
        if (key == "in" && recipe.kind == AssetKind::Image) {
            continue;
        }
        auto param = std::find_if(recipe.params.begin(), recipe.params.end(),
                                  [&key = key](const ParamSpec& p) { return p.key == key; });
        if (param == recipe.params.end()) {
            return "recipe '" + recipe.name + "' takes no parameter '" + key + "'";
        }
        if (param->type == ParamSpec::Type::Choice &&
            std::find(param->choices.begin(), param->choices.end(), value) == param->choices.end()) {
            std::string words;
            for (const auto& w : param->choices) {
                words += (words.empty() ? "" : ", ") + w;
            }
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, as the check fails
            return "parameter " + key + "=" + value + " is not one of " + words;
        }
        if (param->type == ParamSpec::Type::Int) {
            char* end = nullptr;
            long v = std::strtol(value.c_str(), &end, 10);
            // An empty value needs its own test, as strtol leaves end at the terminator there.
            // With a range of 1 to 5, "7" fails on hi and "3x" on the leftover x.
            if (value.empty() || *end != '\0' || v < param->lo || v > param->hi) {
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, as the check fails
                return "parameter " + key + "=" + value + " is not a whole number from " +
                       std::to_string(param->lo) + " to " + std::to_string(param->hi);
            }
        }
    }
    for (const auto& param : recipe.params) {
        if (param.required && !entry.params.count(param.key)) {
            return "recipe '" + recipe.name + "' needs the parameter '" + param.key + "'";
        }
    }
    return {};
}

} // namespace assetgen
