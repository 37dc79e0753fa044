#include "engine/runtime/FileUtils.h"

#include <filesystem>
#include <fstream>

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
    std::error_code error;
    return std::filesystem::is_regular_file(fullPathFor(assetPath), error);
}

std::optional<uintmax_t> FileUtils::getFileSize(const std::string& assetPath) const {
    if (!isFileExist(assetPath)) {
        return std::nullopt;
    }
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(fullPathFor(assetPath), error);
    return error ? std::nullopt : std::optional<uintmax_t>(size);
}

std::string FileUtils::getStringFromFile(const std::string& assetPath, size_t maxBytes) const {
    std::vector<uint8_t> data = getDataFromFile(assetPath, maxBytes);
    return {data.begin(), data.end()};
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& assetPath, size_t maxBytes) const {
    const std::optional<uintmax_t> size = getFileSize(assetPath);
    if (!size || *size > maxBytes) {
        return {};
    }
    std::ifstream in(fullPathFor(assetPath), std::ios::binary);
    if (!in) {
        return {};
    }
    // Read in chunks up to one byte past the cap, so a file that grew meanwhile is seen as too large
    // without being read whole.
    constexpr size_t kChunk = 64 * 1024;
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(*size));
    while (in && data.size() <= maxBytes) {
        const size_t left = maxBytes - data.size();
        const size_t room = left >= kChunk ? kChunk : left + 1;
        const size_t start = data.size();
        data.resize(start + room);
        in.read(reinterpret_cast<char*>(data.data() + start), static_cast<std::streamsize>(room));
        data.resize(start + static_cast<size_t>(in.gcount()));
    }
    if (data.size() > maxBytes) {
        return {};
    }
    return data;
}

} // namespace engine
