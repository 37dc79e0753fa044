#pragma once

#include "engine/runtime/AssetSource.h"

namespace engine {

/// Assets as the files below one folder; "" is the current directory. An absolute asset path names
/// its file directly.
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string folder) : root(std::move(folder)) {}

    std::optional<uint64_t> sizeOf(const std::string& assetPath) const override;
    [[nodiscard]] bool read(const std::string& assetPath, std::vector<uint8_t>& out,
                            size_t maxBytes) const override;
    /// The file's path: the folder joined with the asset path.
    std::string describe(const std::string& assetPath) const override;

private:
    std::string root;
};

} // namespace engine
