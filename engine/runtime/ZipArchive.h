#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// A zip archive (an APK) opened for reading, entry by entry, without unpacking it. Any thread may
/// read at once: reads never move a shared file position.
///
/// Opening reads the central directory and checks the whole structure before any entry is used, so
/// that a damaged or hostile archive is refused at once rather than half read: one disk, no zip64,
/// the directory inside the file and before its end record, an entry count that fits the directory,
/// names that are relative paths without empty, "." or ".." parts, backslashes or control bytes, no
/// two entries of one name, every local header where the directory says with the same name, every
/// entry's bytes inside the file before the directory and overlapping no other entry, stored entries
/// whose two sizes agree.
/// Reading an entry checks what only its bytes show: the method (stored or deflated), no encryption,
/// the size cap, a deflate stream that gives exactly the size the directory names, and the CRC-32.
class ZipArchive {
public:
    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kDeflated = 8;
    /// The largest entry read, before and after inflating: a bound on what one read allocates.
    static constexpr uint64_t kMaxEntryBytes = 64ull << 20;

    struct Entry {
        std::string name; // as stored: "assets/h4/c1.png"; a folder's ends in '/'
        uint16_t method = kStored;
        uint16_t flags = 0;
        uint32_t crc32 = 0;
        uint64_t compressedSize = 0; // bytes in the archive
        uint64_t size = 0;           // bytes once read
        uint64_t dataOffset = 0;     // where the entry's bytes start in the archive

        bool isFolder() const { return !name.empty() && name.back() == '/'; }
        /// True when the bytes in the archive are the entry itself: stored and not encrypted.
        bool isStoredPlain() const { return method == kStored && (flags & kEncryptedFlag) == 0; }
    };

    /// Opens the regular file at path. Null, with the reason in error, when it cannot be read or is
    /// not an archive this reader accepts.
    static std::unique_ptr<ZipArchive> openFile(const std::string& path, std::string& error);
    /// The same over an archive in memory (tests, fuzzing).
    static std::unique_ptr<ZipArchive> openBytes(std::vector<uint8_t> bytes, std::string& error);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /// In the order of the central directory.
    const std::vector<Entry>& getEntries() const { return entries; }
    /// The entry of exactly that name, or null.
    const Entry* find(std::string_view name) const;
    /// The entry's bytes, inflated when deflated. False, with out emptied and the reason in error,
    /// when they cannot be read or fail a check.
    [[nodiscard]] bool read(const Entry& entry, std::vector<uint8_t>& out, std::string& error) const;

private:
    static constexpr uint16_t kEncryptedFlag = 1;

    ZipArchive() = default;
    [[nodiscard]] bool readAt(uint64_t offset, void* destination, size_t length) const;
    [[nodiscard]] bool load(std::string& error);
    [[nodiscard]] bool readCentralDirectory(uint64_t offset, uint64_t length, uint64_t count,
                                            std::vector<uint64_t>& localHeaderOffsets, std::string& error);
    [[nodiscard]] bool locateEntryData(uint64_t directoryOffset,
                                       const std::vector<uint64_t>& localHeaderOffsets, std::string& error);

    int fd = -1;                 // the archive file, or -1 for one in memory
    std::vector<uint8_t> memory; // the archive in memory
    uint64_t archiveSize = 0;    // bytes
    std::vector<Entry> entries;
    std::unordered_map<std::string_view, size_t> byName; // views of the names in entries
};

} // namespace engine
