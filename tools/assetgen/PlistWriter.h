#pragma once

#include "tools/assetgen/FramePacker.h"
#include "tools/assetgen/Manifest.h"

#include <string>
#include <vector>

namespace assetgen {

/// Writes the two XML plist dialects the engine reads: frame sheets and particle systems.
class PlistWriter {
public:
    [[nodiscard]] static std::string frameSheet(const std::string& atlasPath,
                                                const std::vector<PackedFrame>& frames);
    [[nodiscard]] static std::string particles(const ManifestEntry& entry);
};

} // namespace assetgen
