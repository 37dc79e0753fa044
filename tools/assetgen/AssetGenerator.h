#pragma once

#include "tools/assetgen/Manifest.h"

#include <cairo.h>

#include <string>

namespace assetgen {

/// Builds the asset tree from a checked manifest. Images are drawn in parallel; the first failure
/// in manifest order is reported with the asset's path and the reason.
class AssetGenerator {
public:
    AssetGenerator(const Manifest& manifest, std::string resourcesDir, std::string outDir);

    /// Empty on success, else a message naming the asset that failed.
    [[nodiscard]] std::string run() const;
    /// One PNG with every image and frame of the manifest, its path written under it.
    [[nodiscard]] std::string writeContactSheet(const std::string& file) const;

    /// Draws one image or frame; null (and error set) when the recipe fails.
    [[nodiscard]] cairo_surface_t* render(const ManifestEntry& entry, std::string& error) const;

private:
    [[nodiscard]] std::string produce(const ManifestEntry& entry) const;
    [[nodiscard]] std::string writeAtlas(const ManifestEntry& atlas) const;

    const Manifest& manifest_;
    std::string resourcesDir_;
    std::string outDir_;
};

} // namespace assetgen
