/*
 * Turns asset paths into file system paths below one root and reads whole files from them. Reads
 * pass the existence check first, so a missing file, a folder and a file that cannot be opened all
 * give an empty result, which a caller cannot tell from an empty file.
 */
#include "engine/runtime/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot = directory;
}

std::string FileUtils::fullPathFor(const std::string& assetPath) const {
    if (assetRoot.empty() || assetPath.empty() || assetPath.front() == '/') {
        return assetPath;
    }
    if (assetRoot.back() == '/') {
        return assetRoot + assetPath;
    }
    return assetRoot + "/" + assetPath;
}

bool FileUtils::isFileExist(const std::string& assetPath) const {
    if (assetPath.empty()) {
        return false;
    }
    // With an error_code a failed lookup counts as "no such file" instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(fullPathFor(assetPath), error);
}

std::string FileUtils::getStringFromFile(const std::string& assetPath) const {
    std::vector<uint8_t> data = getDataFromFile(assetPath);
    return {data.begin(), data.end()};
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& assetPath) const {
    if (!isFileExist(assetPath)) {
        return {};
    }
    std::ifstream in(fullPathFor(assetPath), std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace engine
