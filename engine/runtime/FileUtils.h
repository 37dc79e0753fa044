#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Reads the application's assets, by asset path ("h4/c1.png") below one asset root.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder that holds the asset tree; "" means the current directory.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot; }
    /// The root joined with the asset path; an absolute path is returned unchanged.
    std::string fullPathFor(const std::string& assetPath) const;
    bool isFileExist(const std::string& assetPath) const;
    /// The size of a regular file in bytes; nothing when there is none.
    std::optional<uintmax_t> getFileSize(const std::string& assetPath) const;
    /// The whole file, or "" when it cannot be read or holds more than maxBytes (also when it grows
    /// past them while it is read: no more than maxBytes + 1 are read).
    std::string getStringFromFile(const std::string& assetPath,
                                  size_t maxBytes = std::numeric_limits<size_t>::max()) const;
    /// The whole file, or nothing when it cannot be read or holds more than maxBytes.
    std::vector<uint8_t> getDataFromFile(const std::string& assetPath,
                                         size_t maxBytes = std::numeric_limits<size_t>::max()) const;

private:
    FileUtils() = default;
    std::string assetRoot;
};

} // namespace engine
