#pragma once

#include "tools/assetgen/Manifest.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// One parameter a recipe accepts: a fixed set of words, an integer range, or free text.
struct ParamSpec {
    enum class Type { Choice, Int, Text };
    std::string key;
    Type type = Type::Text;
    std::vector<std::string> choices;
    int lo = 0;
    int hi = 0;
    bool required = false;
};

/// Draws one image into a cleared ARGB surface of the entry's size.
using DrawFn = std::function<void(cairo_t*, const ManifestEntry&)>;

struct Recipe {
    std::string name;
    AssetKind kind = AssetKind::Image;
    std::vector<ParamSpec> params;
    DrawFn draw; // images and frames only
};

/// Every recipe the manifest may name, with the parameters each accepts.
class RecipeBook {
public:
    [[nodiscard]] static const RecipeBook& instance();
    [[nodiscard]] const Recipe* find(const std::string& name) const;
    /// Empty when the entry's parameters suit its recipe, else the reason.
    [[nodiscard]] std::string checkParams(const Recipe& recipe, const ManifestEntry& entry) const;

    void add(Recipe recipe);

private:
    RecipeBook();
    std::vector<Recipe> recipes_;
};

ParamSpec choice(std::string key, std::vector<std::string> words, bool required = true);
ParamSpec integer(std::string key, int lo, int hi, bool required = true);
ParamSpec text(std::string key, bool required = true);

void addInterfaceRecipes(RecipeBook& book);
void addActorRecipes(RecipeBook& book);
void addSceneryRecipes(RecipeBook& book);

} // namespace assetgen
