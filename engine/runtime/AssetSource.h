#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The bytes of the asset tree by asset path ("h4/c1.png"), from wherever the platform keeps them:
/// a folder (the desktop, and the browser's in-memory file system) or the APK (the phone).
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// The asset's size in bytes once read; nothing when there is no such file.
    virtual std::optional<uint64_t> sizeOf(const std::string& assetPath) const = 0;
    /// The whole asset. False, with out empty, when it is missing, holds more than maxBytes (no more
    /// than maxBytes + 1 are read, also when it grows meanwhile) or cannot be read (a fault other
    /// than a missing or too large file is logged once by the source).
    [[nodiscard]] virtual bool read(const std::string& assetPath, std::vector<uint8_t>& out,
                                    size_t maxBytes) const = 0;
    /// Where the asset is, for messages and as a key that tells two sources apart; not a path to open.
    virtual std::string describe(const std::string& assetPath) const = 0;
};

} // namespace engine
