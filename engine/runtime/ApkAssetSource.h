#pragma once

#include "engine/runtime/AssetSource.h"
#include "engine/runtime/ZipArchive.h"

#include <memory>
#include <mutex>
#include <unordered_set>

namespace engine {

/// Assets as the entries below assets/ of an APK, read where they are: a stored entry straight from
/// the file, a deflated one through zlib. Nothing is unpacked to disk. The archive's structure is
/// checked once, when it is opened; each entry's bytes when they are read.
class ApkAssetSource : public AssetSource {
public:
    /// The folder of the APK that holds the asset tree.
    static constexpr std::string_view kAssetFolder = "assets/";

    /// Null, with the reason in error, when the file cannot be read or is not an archive that
    /// ZipArchive accepts.
    static std::unique_ptr<ApkAssetSource> open(const std::string& apkPath, std::string& error);

    std::optional<uint64_t> sizeOf(const std::string& assetPath) const override;
    [[nodiscard]] bool read(const std::string& assetPath, std::vector<uint8_t>& out,
                            size_t maxBytes) const override;
    /// "APK!/assets/PATH".
    std::string describe(const std::string& assetPath) const override;

private:
    ApkAssetSource(std::string path, std::unique_ptr<ZipArchive> opened)
        : apkPath(std::move(path)), archive(std::move(opened)) {}
    const ZipArchive::Entry* entryFor(const std::string& assetPath) const;

    std::string apkPath;
    std::unique_ptr<ZipArchive> archive;
    // Entries that failed a read, so each is reported once; readers may be on any thread.
    mutable std::mutex reportedMutex;
    mutable std::unordered_set<std::string> reported;
};

} // namespace engine
