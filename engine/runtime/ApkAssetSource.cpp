/*
 * Serves assets out of an APK by putting the asset folder in front of each path and looking the
 * result up in the archive. Both the size query and the read go through entryFor, so they agree on
 * what exists. A read that fails inside the archive is logged once per path, under a lock shared
 * by all readers.
 */
#include "engine/runtime/ApkAssetSource.h"

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<ApkAssetSource> ApkAssetSource::open(const std::string& apkPath, std::string& error) {
    std::unique_ptr<ZipArchive> archive = ZipArchive::openFile(apkPath, error);
    if (!archive) {
        return nullptr;
    }
    return std::unique_ptr<ApkAssetSource>(new ApkAssetSource(apkPath, std::move(archive)));
}

const ZipArchive::Entry* ApkAssetSource::entryFor(const std::string& assetPath) const {
    // An empty path would otherwise look up the asset folder itself. With a path, "h4/c1.png"
    // becomes "assets/h4/c1.png".
    if (assetPath.empty()) {
        return nullptr;
    }
    std::string name(kAssetFolder);
    name += assetPath;
    const ZipArchive::Entry* entry = archive->find(name);
    return entry && !entry->isFolder() ? entry : nullptr;
}

std::optional<uint64_t> ApkAssetSource::sizeOf(const std::string& assetPath) const {
    const ZipArchive::Entry* entry = entryFor(assetPath);
    if (!entry) {
        return std::nullopt;
    }
    return entry->size;
}

bool ApkAssetSource::read(const std::string& assetPath, std::vector<uint8_t>& out, size_t maxBytes) const {
    out.clear();
    const ZipArchive::Entry* entry = entryFor(assetPath);
    // The directory's size is what the read delivers, exactly, or it fails.
    if (!entry || entry->size > maxBytes) {
        return false;
    }
    if (std::string error; !archive->read(*entry, out, error)) {
        // insert reports true just for the first failure of a path, so a retry every frame logs
        // one line.
        const std::lock_guard<std::mutex> lock(reportedMutex);
        if (reported.insert(assetPath).second) {
            warnf(kLogAssetEntry, "the asset %s %s", escapeForLog(describe(assetPath)).c_str(),
                  error.c_str());
        }
        return false;
    }
    return true;
}

std::string ApkAssetSource::describe(const std::string& assetPath) const {
    std::string where = apkPath + "!/";
    where += kAssetFolder;
    return where + assetPath;
}

} // namespace engine
