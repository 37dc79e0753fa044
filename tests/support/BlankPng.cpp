/*
 * Builds PNG files in memory as strings, with blank image data or with an empty data chunk. Both
 * kinds share the signature and header; the blank one feeds zlib the same zero row repeatedly, so
 * the uncompressed image is never held whole.
 */
#include "tests/support/BlankPng.h"

#include <zlib.h>

#include <stdexcept>
#include <vector>

namespace {

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so these two are joined first.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

std::string signatureAndHeader(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    return png;
}

} // namespace

std::string blankPng(uint32_t width, uint32_t height) {
    std::string png = signatureAndHeader(width, height);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("deflateInit failed");
    }
    // Eight pixels share a byte, rounded up: a width of 10 gives 1 + 17 / 8 = 3 bytes.
    const std::vector<Bytef> row(1 + (width + 7) / 8, 0); // the filter byte, then the pixels
    std::vector<Bytef> out(64 * 1024);
    std::string data;
    // One pass more than there are rows: the last brings no input and finishes the stream.
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A full buffer may mean more output is pending, so deflate runs again until it leaves
        // room.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", "");
    return png;
}

std::string pngHeaderOnly(uint32_t width, uint32_t height) {
    std::string png = signatureAndHeader(width, height);
    putChunk(png, "IDAT", "");
    putChunk(png, "IEND", "");
    return png;
}
