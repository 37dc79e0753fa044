#pragma once

#include <cstdint>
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
    /// The whole file, or "" when it cannot be read.
    std::string getStringFromFile(const std::string& assetPath) const;
    /// The whole file, or nothing when it cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& assetPath) const;

private:
    FileUtils() = default;
    std::string assetRoot;
};

} // namespace engine
