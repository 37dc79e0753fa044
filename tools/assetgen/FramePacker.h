#pragma once

#include "tools/assetgen/Manifest.h"

#include <string>
#include <vector>

namespace assetgen {

struct PackedFrame {
    const ManifestEntry* frame = nullptr;
    int x = 0; // pixels from the atlas's left edge
    int y = 0; // pixels from the atlas's top edge
};

/// Places frames in rows, left to right in manifest order, wrapping at the atlas width.
/// Returns an empty list and sets error when they do not fit the atlas's declared size.
[[nodiscard]] std::vector<PackedFrame>
packFrames(const ManifestEntry& atlas, const std::vector<const ManifestEntry*>& frames, std::string& error);

} // namespace assetgen
