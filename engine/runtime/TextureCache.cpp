/*
 * Keeps two separate tables of textures: one filled from asset files, one from pixels that callers
 * hand over. An asset path goes through lookup, size-capped file read and PNG decoding, and
 * whatever comes out, even nothing, is stored, so the next request ends at the lookup. The side
 * limit is read at each decode, so it has to be set before the images it should apply to are
 * requested.
 */
#include "engine/runtime/TextureCache.h"

#include <algorithm>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/PngDecoder.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& assetPath) {
    auto found = textures.find(assetPath);
    if (found != textures.end()) {
        return found->second.get();
    }
    // A bad file is cached as an empty texture too, so it is reported once.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    FileUtils* files = FileUtils::getInstance();
    std::vector<uint8_t> data = files->getDataFromFile(assetPath, kMaxImageFileBytes);
    // An over-long file also comes back as no data, so its size is asked for separately to pick
    // the right message.
    if (data.empty() && files->getFileSize(assetPath).value_or(0) > kMaxImageFileBytes) {
        warnf(kLogImageBroken, "image %s cannot be decoded: larger than %zu bytes", assetPath.c_str(),
              kMaxImageFileBytes);
    } else if (data.empty()) {
        warnf(kLogImageMissing, "image not found: %s", assetPath.c_str());
    } else if (std::string error;
               !decodePng(data.data(), data.size(), maxImageSide, width, height, pixels, error)) {
        warnf(kLogImageBroken, "image %s cannot be decoded: %s", assetPath.c_str(), error.c_str());
        // Drops whatever the decoder wrote before it failed, so that the texture made below is 0 x
        // 0 without pixels.
        width = height = 0;
        pixels.clear();
    }
    Texture* texture = Texture::create(assetPath, width, height, std::move(pixels));
    textures.emplace(assetPath, texture);
    return texture;
}

Texture* TextureCache::addImageFromPixels(const std::string& key, int width, int height,
                                          std::vector<uint8_t> pixels) {
    Texture* texture = Texture::create(key, width, height, std::move(pixels));
    // A plain emplace would keep the older texture under a key already in use.
    fromPixels.insert_or_assign(key, texture);
    return texture;
}

Texture* TextureCache::getImageFromPixels(const std::string& key) const {
    auto found = fromPixels.find(key);
    return found == fromPixels.end() ? nullptr : found->second.get();
}

void TextureCache::removeImageFromPixels(const std::string& key) {
    fromPixels.erase(key);
}

Texture* TextureCache::getTextureForKey(const std::string& assetPath) const {
    auto found = textures.find(assetPath);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeAllTextures() {
    // Later requests decode again into new objects, and a broken file is reported once more.
    textures.clear();
    fromPixels.clear();
}

void TextureCache::setRendererMaxSide(int side) {
    maxImageSide = side > 0 ? std::min(kMaxImageSide, side) : kMaxImageSide;
}

} // namespace engine
