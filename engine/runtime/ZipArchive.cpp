/*
 * Reads zip archives from a file descriptor or a memory buffer, with readAt as the one way to the
 * bytes of either. Opening runs load, which finds the end record, then has readCentralDirectory
 * fill the entries and their names, and locateEntryData check each local header and work out where
 * the data starts. The entries do not change after that, so lookups and reads need no lock. A
 * failure at any step drops the half-built archive and leaves its reason in error, worded to
 * follow a file or entry name.
 */
#include "engine/runtime/ZipArchive.h"

#define ZLIB_CONST
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// The fixed parts of the three records; names, extra fields and comments of varying length follow
// them.
constexpr size_t kEndRecordBytes = 22;
constexpr size_t kCentralHeaderBytes = 46;
constexpr size_t kLocalHeaderBytes = 30;
// The comment length is a 16-bit field, which bounds how far before the end of the file the end
// record can start.
constexpr size_t kMaxCommentBytes = 0xffff;
constexpr uint64_t kMaxCentralDirectoryBytes = 16u << 20;
constexpr size_t kMaxNameBytes = 4096;
// A 16- or 32-bit field at its largest value means the real one is in a zip64 record.
constexpr uint16_t kZip64Count = 0xffff;
constexpr uint32_t kZip64Value = 0xffffffff;

// Put together byte by byte, so the result depends on neither the alignment of the field nor the
// byte order of the machine.
uint16_t le16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t le32(const uint8_t* bytes) {
    // The casts come before the shifts: a top byte of 0x80 or more shifted as an int would land in
    // the sign bit. The bytes 50 4b 05 06 give 0x06054b50.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

/// A relative path of real parts: nothing that could name a file outside the tree, or two names
/// that read the same.
bool isSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/') {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, the bytes of UTF-8 names from 0x80 up would be negative and count
        // as control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == '\\') {
            return false;
        }
    }
    // A folder's name ends in '/': the empty part after it is allowed, no other.
    size_t start = 0;
    // "assets/h4/" gives the parts "assets" and "h4", then start is 10, the length, and the loop
    // ends. "a//b" gives an empty part at 2 and is refused.
    while (start < name.size()) {
        const size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// Inflates all of packed in one call. The caller sizes out to the expected length beforehand, and
// keeps both buffers under kMaxEntryBytes so that their lengths fit zlib's uInt.
bool inflateRaw(const std::vector<uint8_t>& packed, std::vector<uint8_t>& out, std::string& error) {
    z_stream stream{};
    // Negative window bits mean raw deflate, as zip stores it: no zlib header and no checksum at
    // the end, which is why read compares the CRC-32 itself.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = "zlib does not start";
        return false;
    }
    uint8_t nothing = 0; // zlib wants somewhere to write, even when nothing may be written
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.empty() ? &nothing : out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH fits because the whole input and the whole output space are there at once; anything
    // but Z_STREAM_END is then a failure.
    const int status = inflate(&stream, Z_FINISH);
    // Taken before inflateEnd, while the stream still counts as live.
    const bool filled = stream.total_out == out.size();
    inflateEnd(&stream);
    if (status == Z_STREAM_END && filled) {
        return true;
    }
    // Output left over, an unfinished stream with the output full (more data than the size says) and a
    // stream cut short are all one fault: the entry is not what its directory record says.
    error = status == Z_STREAM_END ? "inflates to fewer bytes than its size"
                                   : "holds deflate data that is broken or larger than its size";
    return false;
}

} // namespace

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::string& path, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    // Handed over before the checks below, so that each early return closes the descriptor through
    // the destructor.
    archive->fd = descriptor;
    struct stat info {};
    // A folder can be opened read-only as well, so a successful open does not prove that there is
    // a file to read.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return nullptr;
    }
    archive->archiveSize = static_cast<uint64_t>(info.st_size);
    if (!archive->load(error)) {
        return nullptr;
    }
    return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::openBytes(std::vector<uint8_t> bytes, std::string& error) {
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    // fd stays -1, which is what sends readAt to this buffer.
    archive->memory = std::move(bytes);
    archive->archiveSize = archive->memory.size();
    if (!archive->load(error)) {
        return nullptr;
    }
    return archive;
}

ZipArchive::~ZipArchive() {
    if (fd >= 0) {
        ::close(fd);
    }
}

// The pointer is good for as long as the archive lives. Names match byte for byte, so a folder is
// found only with its closing '/'.
const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &entries[found->second];
}

bool ZipArchive::read(const Entry& entry, std::vector<uint8_t>& out, std::string& error) const {
    out.clear();
    if ((entry.flags & kEncryptedFlag) != 0) {
        error = "is encrypted";
        return false;
    }
    // Checked before anything is allocated, since both numbers come straight from the archive. A
    // deflated entry holds both buffers at once, so one read can take up to twice the cap.
    if (entry.size > kMaxEntryBytes || entry.compressedSize > kMaxEntryBytes) {
        error = "is larger than the " + std::to_string(kMaxEntryBytes >> 20) + " MiB an entry may have";
        return false;
    }
    // Both sizes are under the cap, so they fit a size_t on a 32-bit phone too.
    const auto size = static_cast<size_t>(entry.size);
    if (entry.method == kStored) {
        out.resize(size);
        if (!readAt(entry.dataOffset, out.data(), out.size())) {
            error = "cannot be read from the archive";
            out.clear();
            return false;
        }
    } else if (entry.method == kDeflated) {
        std::vector<uint8_t> packed(static_cast<size_t>(entry.compressedSize));
        if (!readAt(entry.dataOffset, packed.data(), packed.size())) {
            error = "cannot be read from the archive";
            return false;
        }
        out.resize(size);
        if (!inflateRaw(packed, out, error)) {
            out.clear();
            return false;
        }
    } else {
        error = "is compressed with method " + std::to_string(entry.method) + ", which is not supported";
        return false;
    }
    // Covers stored and deflated entries alike. An empty entry has a CRC-32 of 0.
    if (crc32_z(0, out.data(), out.size()) != entry.crc32) {
        error = "fails its CRC-32 check";
        out.clear();
        return false;
    }
    return true;
}

bool ZipArchive::readAt(uint64_t offset, void* destination, size_t length) const {
    // The order matters: once offset is known to be within the archive, the subtraction cannot
    // wrap, and offset + length is at most archiveSize. The last test keeps the position within
    // off_t where that has 32 bits.
    if (offset > archiveSize || length > archiveSize - offset ||
        offset + length > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        return false;
    }
    if (fd < 0) {
        // An empty destination may be a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (length > 0) {
            std::memcpy(destination, memory.data() + offset, length);
        }
        return true;
    }
    auto* bytes = static_cast<uint8_t*>(destination);
    while (length > 0) {
        // pread may return fewer bytes than asked for, so the loop goes on from where it stopped.
        // Zero means the end of the file, as when it was cut short after opening, and counts as
        // failure.
        const ssize_t got = ::pread(fd, bytes, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes += got;
        length -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

bool ZipArchive::load(std::string& error) {
    if (archiveSize < kEndRecordBytes) {
        error = "is too short for a zip archive";
        return false;
    }
    // At most 22 + 65535 = 65557 bytes: the end record with the longest comment it can have.
    const auto tailLength =
        static_cast<size_t>(std::min<uint64_t>(archiveSize, kEndRecordBytes + kMaxCommentBytes));
    std::vector<uint8_t> tail(tailLength);
    if (!readAt(archiveSize - tailLength, tail.data(), tail.size())) {
        error = "cannot be read";
        return false;
    }
    // The end record is the last one whose comment runs exactly to the end of the file.
    std::optional<size_t> found;
    // Starts at the last place where a whole record fits, so the fields read here stay inside
    // tail. With a 5-byte comment the record is found at tailLength - 27. A signature that merely
    // occurs inside a comment is passed over unless its own length field fits as well.
    for (size_t at = tailLength - kEndRecordBytes + 1; at-- > 0;) {
        if (le32(&tail[at]) == kEndSignature && at + kEndRecordBytes + le16(&tail[at + 20]) == tailLength) {
            found = at;
            break;
        }
    }
    if (!found) {
        error = "has no end of central directory record";
        return false;
    }
    const uint8_t* end = &tail[*found];
    // Turns the place in the tail into one in the archive: of 100000 bytes the tail starts at
    // 34443, so a record found at 65535 lies at 99978, 22 bytes before the end.
    const uint64_t endOffset = archiveSize - tailLength + *found;
    const uint16_t disk = le16(end + 4);
    const uint16_t directoryDisk = le16(end + 6);
    const uint16_t entriesHere = le16(end + 8);
    const uint16_t entryCount = le16(end + 10);
    const uint32_t directorySize = le32(end + 12);
    const uint32_t directoryOffset = le32(end + 16);
    // Comes before the other checks because these values are only markers, which would otherwise
    // be taken for a real count, size or offset.
    if (entryCount == kZip64Count || directorySize == kZip64Value || directoryOffset == kZip64Value) {
        error = "is a zip64 archive, which is not supported";
        return false;
    }
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) {
        error = "spans several disks";
        return false;
    }
    // Added in 64 bits, as the sum of two 32-bit fields could wrap and pass.
    if (static_cast<uint64_t>(directoryOffset) + directorySize > endOffset) {
        error = "has its central directory outside the file";
        return false;
    }
    if (directorySize > kMaxCentralDirectoryBytes) {
        error = "has a central directory over " + std::to_string(kMaxCentralDirectoryBytes >> 20) + " MiB";
        return false;
    }
    // Bounds the count before memory is reserved for it: 3 entries need at least 138 bytes of
    // directory.
    if (static_cast<uint64_t>(entryCount) * kCentralHeaderBytes > directorySize) {
        error = "counts more entries than its central directory holds";
        return false;
    }
    std::vector<uint64_t> localHeaderOffsets;
    return readCentralDirectory(directoryOffset, directorySize, entryCount, localHeaderOffsets, error) &&
           locateEntryData(directoryOffset, localHeaderOffsets, error);
}

bool ZipArchive::readCentralDirectory(uint64_t offset, uint64_t length, uint64_t count,
                                      std::vector<uint64_t>& localHeaderOffsets, std::string& error) {
    // The caller checked length against the directory cap and count against the 16-bit field.
    std::vector<uint8_t> directory(static_cast<size_t>(length));
    if (!readAt(offset, directory.data(), directory.size())) {
        error = "has a central directory that cannot be read";
        return false;
    }
    entries.reserve(static_cast<size_t>(count));
    localHeaderOffsets.reserve(static_cast<size_t>(count));
    size_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // at never passes the end, because each record's full length is checked before it is
        // added, so the subtraction cannot wrap.
        if (directory.size() - at < kCentralHeaderBytes || le32(&directory[at]) != kCentralSignature) {
            error = "has a broken central directory";
            return false;
        }
        const uint8_t* header = &directory[at];
        const uint16_t nameLength = le16(header + 28);
        // The name, extra field and comment follow the fixed part: a 16-byte name with neither of
        // the others makes a record of 62 bytes.
        const size_t recordLength = kCentralHeaderBytes + nameLength + le16(header + 30) + le16(header + 32);
        if (directory.size() - at < recordLength) {
            error = "has a broken central directory";
            return false;
        }
        Entry entry;
        entry.flags = le16(header + 8);
        entry.method = le16(header + 10);
        entry.crc32 = le32(header + 16);
        const uint32_t compressedSize = le32(header + 20);
        const uint32_t size = le32(header + 24);
        const uint32_t localHeaderOffset = le32(header + 42);
        if (compressedSize == kZip64Value || size == kZip64Value || localHeaderOffset == kZip64Value) {
            error = "is a zip64 archive, which is not supported";
            return false;
        }
        if (le16(header + 34) != 0) {
            error = "spans several disks";
            return false;
        }
        entry.compressedSize = compressedSize;
        entry.size = size;
        entry.name.assign(reinterpret_cast<const char*>(header + kCentralHeaderBytes), nameLength);
        if (!isSafeName(entry.name)) {
            error = "has an entry named \"" + entry.name + "\", which is not a safe relative path";
            return false;
        }
        if (entry.method == kStored && entry.compressedSize != entry.size) {
            error = "has a stored entry " + entry.name + " whose two sizes differ";
            return false;
        }
        entries.push_back(std::move(entry));
        // Kept in step with entries: locateEntryData pairs the two by index.
        localHeaderOffsets.push_back(localHeaderOffset);
        at += recordLength;
    }
    // Filled only once entries is complete. The keys are views of the names, and a vector that
    // grew would move its strings, along with the characters short ones hold inside themselves.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!byName.emplace(entries[i].name, i).second) {
            error = "has two entries named " + entries[i].name;
            return false;
        }
    }
    return true;
}

bool ZipArchive::locateEntryData(uint64_t directoryOffset, const std::vector<uint64_t>& localHeaderOffsets,
                                 std::string& error) {
    struct Span {
        uint64_t start;
        uint64_t end;
    };
    std::vector<Span> spans;
    spans.reserve(entries.size());
    std::string localName;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        const uint64_t headerOffset = localHeaderOffsets[i];
        uint8_t header[kLocalHeaderBytes];
        // Local headers lie before the directory, so directoryOffset is the upper limit here, not
        // the size of the file.
        if (headerOffset + kLocalHeaderBytes > directoryOffset ||
            !readAt(headerOffset, header, sizeof header) || le32(header) != kLocalSignature) {
            error = "has no local header where the directory puts " + entry.name;
            return false;
        }
        const uint16_t nameLength = le16(header + 26);
        // Uses the local header's own lengths, as its extra field may differ from the directory's.
        // A header at 100 with a 16-byte name and 4 extra bytes puts the data at 150. Sizes,
        // method and CRC-32 are taken from the directory alone.
        const uint64_t dataOffset = headerOffset + kLocalHeaderBytes + nameLength + le16(header + 28);
        if (dataOffset + entry.compressedSize > directoryOffset) {
            error = "has the data of " + entry.name + " running past the entries";
            return false;
        }
        localName.resize(nameLength);
        if (!readAt(headerOffset + kLocalHeaderBytes, localName.data(), localName.size()) ||
            localName != entry.name) {
            error = "has a local header of " + entry.name + " that names another file";
            return false;
        }
        entry.dataOffset = dataOffset;
        // The span takes in the header and the name, not just the data, so it is never empty and
        // two entries cannot share one header.
        spans.push_back({headerOffset, dataOffset + entry.compressedSize});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    // Comparing neighbours is enough: sorted by start, spans that each begin at or after the end
    // of the one before cannot meet any earlier one. [0, 50) and [50, 90) pass, [0, 50) and [49,
    // 90) do not.
    for (size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].start < spans[i - 1].end) {
            error = "has entries that overlap";
            return false;
        }
    }
    return true;
}

} // namespace engine
