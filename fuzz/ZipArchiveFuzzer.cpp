// The APK reader against arbitrary archives: opening and reading never crash, an archive that opens
// names only entries inside it, and an entry that reads gives exactly the size its directory names
// (a stored one, the very bytes at its offset).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/runtime/ZipArchive.h"

namespace {

// Entries above this are not read here: the reader's own cap (64 MiB) would make each input slow.
constexpr uint64_t kLargestRead = 1u << 20;

bool hasUnsafePart(const std::string& name) {
    return name.empty() || name.front() == '/' || name.find("//") != std::string::npos ||
           name.find('\\') != std::string::npos || name == ".." || name.rfind("../", 0) == 0 ||
           name.find("/../") != std::string::npos ||
           (name.size() >= 3 && name.compare(name.size() - 3, 3, "/..") == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<engine::ZipArchive> archive =
        engine::ZipArchive::openBytes(std::vector<uint8_t>(data, data + size), error);
    if (!archive) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    std::vector<uint8_t> out;
    for (const engine::ZipArchive::Entry& entry : archive->getEntries()) {
        if (hasUnsafePart(entry.name) || archive->find(entry.name) != &entry ||
            entry.dataOffset + entry.compressedSize > size) {
            std::abort();
        }
        if (entry.size > kLargestRead) {
            continue;
        }
        if (!archive->read(entry, out, error)) {
            if (!out.empty()) {
                std::abort();
            }
            continue;
        }
        if (out.size() != entry.size) {
            std::abort();
        }
        if (entry.isStoredPlain() && entry.size > 0 &&
            std::memcmp(out.data(), data + entry.dataOffset, out.size()) != 0) {
            std::abort();
        }
    }
    return 0;
}
