/*
 * Answers asset queries through one source object that setAssetRoot() replaces. The existence
 * check rests on the size query and the string read on the byte read, so each pair fails alike. A
 * null source, left by an archive that did not open, makes every query come back empty.
 */
#include "engine/runtime/FileUtils.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/ApkAssetSource.h"
#include "engine/runtime/FolderAssetSource.h"

#include <filesystem>

namespace engine {

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : source(std::make_unique<FolderAssetSource>("")) {}

void FileUtils::setAssetRoot(const std::string& root) {
    assetRoot = root;
    std::error_code ignored;
    // The error_code overload reports failure as false instead of throwing, so a root that does
    // not exist also becomes a folder source.
    if (root.empty() || !std::filesystem::is_regular_file(root, ignored)) {
        source = std::make_unique<FolderAssetSource>(root);
        return;
    }
    std::string error;
    source = ApkAssetSource::open(root, error);
    if (!source) {
        warnf(kLogAssetArchive, "the asset archive %s %s; no asset can be read", escapeForLog(root).c_str(),
              escapeForLog(error).c_str());
    }
}

std::string FileUtils::fullPathFor(const std::string& assetPath) const {
    return source ? source->describe(assetPath) : assetRoot + "!/" + assetPath;
}

bool FileUtils::isFileExist(const std::string& assetPath) const {
    return getFileSize(assetPath).has_value();
}

std::optional<uint64_t> FileUtils::getFileSize(const std::string& assetPath) const {
    return source ? source->sizeOf(assetPath) : std::nullopt;
}

std::string FileUtils::getStringFromFile(const std::string& assetPath, size_t maxBytes) const {
    std::vector<uint8_t> data = getDataFromFile(assetPath, maxBytes);
    return {data.begin(), data.end()};
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& assetPath, size_t maxBytes) const {
    std::vector<uint8_t> data;
    // A failed read leaves nothing in data, so a caller never gets part of a file, but cannot tell
    // failure from an empty file.
    if (source && !source->read(assetPath, data, maxBytes)) {
        data.clear();
    }
    return data;
}

} // namespace engine
