/*
 * Lays out a zip archive front to back: a local header and data for each entry, then the central
 * directory, then the end record and its comment. While writing, build() notes where each part
 * starts, and callers can use those offsets with the put and get helpers to change the finished
 * bytes. Entries and comment stay in the builder, so a later build() writes them again and
 * replaces the layout.
 */
#include "tests/support/ZipBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace {

void append16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

// Low half first, low byte first: 0x04034b50 goes out as 50 4b 03 04, the "PK" signature.
void append32(std::vector<uint8_t>& out, uint32_t value) {
    append16(out, value & 0xffff);
    append16(out, value >> 16);
}

void appendText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

ZipBuilder& ZipBuilder::add(std::string name, std::string data, bool deflate) {
    return addEntry({std::move(name), std::move(data), deflate, 0});
}

ZipBuilder& ZipBuilder::addEntry(Entry entry) {
    entries.push_back(std::move(entry));
    return *this;
}

ZipBuilder& ZipBuilder::comment(std::string text) {
    trailer = std::move(text);
    return *this;
}

std::vector<uint8_t> ZipBuilder::build() {
    // Cleared first, or a second build would add its offsets behind those of the previous archive.
    parts = {};
    std::vector<uint8_t> out;
    struct Written {
        std::string packed;
        uint32_t crc;
    };
    // Kept so the directory can repeat each entry's checksum and packed size without compressing
    // again.
    std::vector<Written> written;
    for (const Entry& entry : entries) {
        const std::string packed = entry.deflate ? deflateRaw(entry.data) : entry.data;
        // The checksum covers the unpacked data, so it is the same whether the entry is stored or
        // deflated.
        const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                                     static_cast<uInt>(entry.data.size())));
        // Taken before the signature is appended. The fixed part is 30 bytes, so "a.txt" with 3
        // stored bytes takes 30 + 5 + 3 = 38, and the next header starts at 38.
        parts.localHeaders.push_back(out.size());
        append32(out, 0x04034b50);
        append16(out, 20);
        // Written as given; the flags do not change how the name or data is stored.
        append16(out, entry.flags);
        // Method 8 is deflate, 0 is stored.
        append16(out, entry.deflate ? 8 : 0);
        append32(out, 0); // time and date
        append32(out, crc);
        append32(out, static_cast<uint32_t>(packed.size()));
        append32(out, static_cast<uint32_t>(entry.data.size()));
        append16(out, static_cast<uint32_t>(entry.name.size()));
        append16(out, 0);
        appendText(out, entry.name);
        appendText(out, packed);
        written.push_back({packed, crc});
    }
    parts.directoryOffset = out.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        parts.centralHeaders.push_back(out.size());
        append32(out, 0x02014b50);
        append16(out, 20);
        append16(out, 20);
        append16(out, entry.flags);
        append16(out, entry.deflate ? 8 : 0);
        append32(out, 0);
        append32(out, written[i].crc);
        append32(out, static_cast<uint32_t>(written[i].packed.size()));
        append32(out, static_cast<uint32_t>(entry.data.size()));
        append16(out, static_cast<uint32_t>(entry.name.size()));
        append16(out, 0); // extra
        append16(out, 0); // comment
        append16(out, 0); // disk
        append16(out, 0); // internal attributes
        append32(out, 0); // external attributes
        append32(out, static_cast<uint32_t>(parts.localHeaders[i]));
        appendText(out, entry.name);
    }
    parts.endRecord = out.size();
    append32(out, 0x06054b50);
    append16(out, 0);
    append16(out, 0);
    append16(out, static_cast<uint32_t>(entries.size()));
    append16(out, static_cast<uint32_t>(entries.size()));
    // The directory ends where the end record begins. One entry named "a.txt" gives 46 + 5 = 51
    // bytes.
    append32(out, static_cast<uint32_t>(parts.endRecord - parts.directoryOffset));
    append32(out, static_cast<uint32_t>(parts.directoryOffset));
    append16(out, static_cast<uint32_t>(trailer.size()));
    appendText(out, trailer);
    return out;
}

std::string ZipBuilder::deflateRaw(const std::string& data) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and trailer, which a zip entry must not have.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // The bound leaves room for the whole result, so one deflate call with Z_FINISH can complete;
    // the excess is cut off afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Released before the status is checked, so the throw below does not leak the stream's state.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

// The checked at() throws std::out_of_range for an offset past the end instead of writing there.
void ZipBuilder::put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes.at(at) = static_cast<uint8_t>(value & 0xff);
    bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void ZipBuilder::put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    put16(bytes, at, static_cast<uint16_t>(value & 0xffff));
    put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t ZipBuilder::get32(const std::vector<uint8_t>& bytes, size_t at) {
    // Each byte is widened to unsigned first; as a plain int, a top byte of 0x80 or more would not
    // fit after the shift by 24.
    return static_cast<uint32_t>(bytes.at(at)) | (static_cast<uint32_t>(bytes.at(at + 1)) << 8) |
           (static_cast<uint32_t>(bytes.at(at + 2)) << 16) | (static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}
