/*
 * Serves assets from plain files. Both sizeOf() and read() get the file's path from describe(),
 * and read() asks sizeOf() first, so a missing file, a folder or an oversized file is turned away
 * before it is opened.
 */
#include "engine/runtime/FolderAssetSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::optional<uint64_t> FolderAssetSource::sizeOf(const std::string& assetPath) const {
    if (assetPath.empty()) {
        return std::nullopt;
    }
    const std::string file = describe(assetPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

bool FolderAssetSource::read(const std::string& assetPath, std::vector<uint8_t>& out, size_t maxBytes) const {
    out.clear();
    const std::optional<uint64_t> size = sizeOf(assetPath);
    if (!size || *size > maxBytes) {
        return false;
    }
    std::ifstream in(describe(assetPath), std::ios::binary);
    if (!in) {
        return false;
    }
    // Read in chunks up to one byte past the cap, so a file that grew meanwhile is seen as too large
    // without being read whole.
    constexpr size_t kChunk = 64 * 1024;
    out.reserve(static_cast<size_t>(*size));
    while (in && out.size() <= maxBytes) {
        const size_t left = maxBytes - out.size();
        // The extra byte is added only when left is below kChunk, so the default cap, the largest
        // size_t, cannot overflow. With a cap of 100 the first read asks for 101 bytes, and
        // getting all of them proves the file too large.
        const size_t room = left >= kChunk ? kChunk : left + 1;
        const size_t start = out.size();
        out.resize(start + room);
        in.read(reinterpret_cast<char*>(out.data() + start), static_cast<std::streamsize>(room));
        // Cuts the buffer back to the bytes that arrived; a short read also sets the stream's fail
        // state, which ends the loop.
        out.resize(start + static_cast<size_t>(in.gcount()));
    }
    if (out.size() > maxBytes) {
        out.clear();
        return false;
    }
    return true;
}

std::string FolderAssetSource::describe(const std::string& assetPath) const {
    if (root.empty() || assetPath.empty() || assetPath.front() == '/') {
        return assetPath;
    }
    if (root.back() == '/') {
        return root + assetPath;
    }
    return root + "/" + assetPath;
}

} // namespace engine
