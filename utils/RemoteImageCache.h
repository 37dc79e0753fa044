#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

/// The downloaded pictures, by URL, kept in the texture cache's store of images that come from no
/// file (apart from every asset path) within a byte budget: once they pass it, the pictures asked
/// for least recently leave the cache (a sprite that shows one keeps it until it lets it go). Main
/// thread only; one instance for the whole run.
class RemoteImageCache {
public:
    /// Room for two pictures of the largest size the decoder takes.
    static constexpr size_t kBudgetBytes = 128 * 1024 * 1024;

    static RemoteImageCache* getInstance();

    RemoteImageCache(const RemoteImageCache&) = delete;
    RemoteImageCache& operator=(const RemoteImageCache&) = delete;

    /// The picture of url, now the most recently asked for; null when it is not cached.
    engine::Texture* find(const std::string& url);
    /// Caches the decoded picture of url (width * height * 4 bytes) as the most recent one, then
    /// drops the least recent ones beyond the budget, never the one just added.
    engine::Texture* add(const std::string& url, int width, int height, std::vector<uint8_t> pixels);
    /// The bytes of the pictures cached now.
    size_t getBytes() const { return bytes; }

private:
    RemoteImageCache() = default;
    void forget(const std::string& url);

    struct Entry {
        std::list<std::string>::iterator place;
        size_t bytes;
    };

    std::list<std::string> recency; // the most recent first
    std::unordered_map<std::string, Entry> entries;
    size_t bytes = 0;
};
