#pragma once

#include "engine/runtime/AssetSource.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Reads the application's assets, by asset path ("h4/c1.png"), through one asset source: a folder
/// of files, or the APK the phone installed. Every reader of an asset goes through here.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// Where the asset tree is: a folder ("" is the current directory), or an APK file whose assets/
    /// folder holds it. An APK that cannot be used is logged, and then no asset is found.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return assetRoot; }
    /// Where the asset is, for messages and keys: the file below the folder, or "APK!/assets/PATH".
    /// Not a path to open; read through this class.
    std::string fullPathFor(const std::string& assetPath) const;
    bool isFileExist(const std::string& assetPath) const;
    /// The asset's size in bytes, without reading it; nothing when there is no such file.
    std::optional<uint64_t> getFileSize(const std::string& assetPath) const;
    /// The whole file, or "" when it cannot be read or holds more than maxBytes (also when it grows
    /// past them while it is read: no more than maxBytes + 1 are read).
    std::string getStringFromFile(const std::string& assetPath,
                                  size_t maxBytes = std::numeric_limits<size_t>::max()) const;
    /// The whole file, or nothing when it cannot be read or holds more than maxBytes.
    std::vector<uint8_t> getDataFromFile(const std::string& assetPath,
                                         size_t maxBytes = std::numeric_limits<size_t>::max()) const;

private:
    FileUtils();
    std::string assetRoot;
    std::unique_ptr<AssetSource> source; // null: the APK named could not be used
};

} // namespace engine
