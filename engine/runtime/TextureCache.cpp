/*
 * Loads PNG assets into textures and keeps them by key. A lookup in addImage() that misses reads
 * the file, decodes it and stores the result, while addImageFromPixels() skips both steps and
 * replaces what the key held. The map holds a reference to each texture; callers get plain
 * pointers.
 */
#include "engine/runtime/TextureCache.h"

#include <png.h>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

/// Decodes a PNG file held in memory to straight RGBA; false (with the reason) when it is broken.
bool decodePng(const std::vector<uint8_t>& data, int& width, int& height, std::vector<uint8_t>& pixels,
               std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // Must be set before the size is computed: it makes libpng convert every kind of PNG to 4
    // bytes a pixel, so a 10 x 5 image needs 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        pixels.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace

Texture* TextureCache::addImage(const std::string& assetPath) {
    auto found = textures.find(assetPath);
    if (found != textures.end()) {
        return found->second.get();
    }
    // A bad file is cached as an empty texture too, so it is reported once.
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(assetPath);
    // A file of zero bytes ends up here as well, and is reported as not found.
    if (data.empty()) {
        warnf(kLogImageMissing, "image not found: %s", assetPath.c_str());
    } else if (std::string error; !decodePng(data, width, height, pixels, error)) {
        warnf(kLogImageBroken, "image %s cannot be decoded: %s", assetPath.c_str(), error.c_str());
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
    // Drops the map's reference to a texture already under key, so a plain pointer to that one
    // stays valid only while something else retains it.
    textures.insert_or_assign(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& assetPath) const {
    auto found = textures.find(assetPath);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeAllTextures() {
    // Later addImage() calls read their files again, and bad ones are reported again.
    textures.clear();
}

} // namespace engine
