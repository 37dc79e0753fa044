#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where an asset's bytes lie, exactly as they are, in a real file: the file itself below a folder,
/// or a stored entry inside the APK. A player that takes a byte range of a file (a file descriptor
/// with an offset and a length) plays the asset from there without a copy.
struct AssetLocation {
    std::string file;
    uint64_t offset = 0; // bytes from the start of file
    uint64_t length = 0; // bytes
};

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
    /// Where the asset lies unchanged in a real file; nothing when it is missing or only exists
    /// compressed.
    virtual std::optional<AssetLocation> locate(const std::string& assetPath) const = 0;
    /// Where the asset is, for messages and as a key that tells two sources apart; not a path to open.
    virtual std::string describe(const std::string& assetPath) const = 0;
};

} // namespace engine
