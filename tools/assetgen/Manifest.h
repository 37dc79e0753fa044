#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

/// What an entry produces; decided by its recipe.
enum class AssetKind { Image, Frame, Atlas, FrameSheet, Particles, Sound, Font, Levels };

/// One line of the manifest: an asset path, its pixel size (images only) and how to make it.
struct ManifestEntry {
    std::string path;
    int width = 0;
    int height = 0;
    std::string recipe;
    std::map<std::string, std::string> params;
    AssetKind kind = AssetKind::Image;
    int line = 0;

    [[nodiscard]] std::string param(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] int intParam(const std::string& key, int fallback) const;
};

/// The parsed and checked manifest. Parsing stops at the first problem; the message names the
/// line, the asset path and the reason, so a broken manifest fails the build in a readable way. An
/// asset lies at the top of the tree, in a shared folder (common/, fonts/, sound/) or in one of
/// gameFolders, the games' own (Catalogue::gameFolders).
class Manifest {
public:
    [[nodiscard]] static std::optional<Manifest>
    parse(const std::string& text, const std::set<std::string>& gameFolders, std::string& error);
    [[nodiscard]] static std::optional<Manifest>
    load(const std::string& file, const std::set<std::string>& gameFolders, std::string& error);

    [[nodiscard]] const std::vector<ManifestEntry>& entries() const { return entries_; }
    [[nodiscard]] const ManifestEntry* find(const std::string& path) const;
    /// Frames packed into the given atlas, in manifest order.
    [[nodiscard]] std::vector<const ManifestEntry*> framesOf(const std::string& atlasPath) const;

private:
    std::vector<ManifestEntry> entries_;
    std::map<std::string, size_t> index_;
};

} // namespace assetgen
