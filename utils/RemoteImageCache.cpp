/*
 * Keeps downloaded pictures within a byte budget. The textures live in the engine's texture cache;
 * here are only the order of use and, per URL, its place in that order and its size. The list, the
 * map and the byte total must change together, which add and forget see to.
 */
#include "utils/RemoteImageCache.h"

#include "engine/director/Director.h"
#include "engine/runtime/TextureCache.h"

namespace {

engine::TextureCache* textures() {
    return engine::Director::getInstance()->getTextureCache();
}

} // namespace

RemoteImageCache* RemoteImageCache::getInstance() {
    static auto* instance = new RemoteImageCache();
    return instance;
}

engine::Texture* RemoteImageCache::find(const std::string& url) {
    auto found = entries.find(url);
    if (found == entries.end()) {
        return nullptr;
    }
    engine::Texture* texture = textures()->getImageFromPixels(url);
    if (!texture) {
        // The texture cache was emptied meanwhile.
        forget(url);
        return nullptr;
    }
    // Splicing moves the node itself, so the stored iterator stays valid.
    recency.splice(recency.begin(), recency, found->second.place);
    return texture;
}

engine::Texture* RemoteImageCache::add(const std::string& url, int width, int height,
                                       std::vector<uint8_t> pixels) {
    // Without this, a URL added twice would be counted twice.
    forget(url);
    // Read before the pixels are moved away.
    const size_t size = pixels.size();
    engine::Texture* texture = textures()->addImageFromPixels(url, width, height, std::move(pixels));
    recency.push_front(url);
    entries.emplace(url, Entry{recency.begin(), size});
    bytes += size;
    // Pictures of 60, 50 and 40 MiB make 150, over 128, so the oldest goes and 90 remain.
    while (bytes > kBudgetBytes && recency.size() > 1) {
        const std::string oldest = recency.back();
        textures()->removeImageFromPixels(oldest);
        forget(oldest);
    }
    return texture;
}

void RemoteImageCache::forget(const std::string& url) {
    auto found = entries.find(url);
    if (found == entries.end()) {
        return;
    }
    bytes -= found->second.bytes;
    recency.erase(found->second.place);
    entries.erase(found);
}
