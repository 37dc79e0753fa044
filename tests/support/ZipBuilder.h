#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Builds zip archives in memory for tests: a sound archive, and from it (through the offsets it
/// reports and the patch helpers) the damaged and hostile ones a reader must refuse.
class ZipBuilder {
public:
    struct Entry {
        std::string name;
        std::string data;
        bool deflate = false;
        uint16_t flags = 0;
    };

    /// Where the parts of the last archive built lie.
    struct Layout {
        std::vector<size_t> localHeaders;   // one per entry, in order
        std::vector<size_t> centralHeaders; // one per entry, in order
        size_t directoryOffset = 0;
        size_t endRecord = 0;
    };

    ZipBuilder& add(std::string name, std::string data, bool deflate = false);
    ZipBuilder& addEntry(Entry entry);
    /// Bytes appended after the end record, with the record's comment length set to match.
    ZipBuilder& comment(std::string text);

    std::vector<uint8_t> build();
    const Layout& layout() const { return parts; }

    /// Raw deflate of data, as a zip entry holds it.
    static std::string deflateRaw(const std::string& data);
    static void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
    static void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
    static uint32_t get32(const std::vector<uint8_t>& bytes, size_t at);

    /// Field offsets inside a central header and the end record.
    static constexpr size_t kCentralFlags = 8;
    static constexpr size_t kCentralMethod = 10;
    static constexpr size_t kCentralCrc = 16;
    static constexpr size_t kCentralCompressedSize = 20;
    static constexpr size_t kCentralSize = 24;
    static constexpr size_t kCentralNameLength = 28;
    static constexpr size_t kCentralDiskStart = 34;
    static constexpr size_t kCentralLocalOffset = 42;
    static constexpr size_t kCentralName = 46;
    static constexpr size_t kLocalName = 30;
    static constexpr size_t kEndDisk = 4;
    static constexpr size_t kEndEntriesHere = 8;
    static constexpr size_t kEndEntryCount = 10;
    static constexpr size_t kEndDirectorySize = 12;
    static constexpr size_t kEndDirectoryOffset = 16;

private:
    std::vector<Entry> entries;
    std::string trailer;
    Layout parts;
};
