#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/runtime/ImageLimits.h"
#include "engine/runtime/Texture.h"

namespace engine {

/// Image path -> texture, decoded once. Owned by the Director; survives Director::reset().
class TextureCache {
public:
    /// The texture of an asset path (PNG), the same object for the same path. A missing or broken
    /// file, one over kMaxImageFileBytes or an image with a side over getMaxImageSide() (seen in its
    /// header, before any pixel is allocated) logs one line naming it and gives an empty 0 x 0
    /// texture; never null.
    Texture* addImage(const std::string& assetPath);
    /// A texture of already decoded pixels (width * height * 4 bytes, straight RGBA rows from the
    /// top), for images that do not come from the assets, such as downloads: cached under key in
    /// place of any such texture held there, in a store of their own, so that no asset path finds
    /// one of them nor a key an asset.
    Texture* addImageFromPixels(const std::string& key, int width, int height, std::vector<uint8_t> pixels);
    /// The texture addImageFromPixels cached under key, or null.
    Texture* getImageFromPixels(const std::string& key) const;
    /// Drops the texture cached under key by addImageFromPixels; whoever still holds it keeps it.
    void removeImageFromPixels(const std::string& key);
    /// The cached texture of an asset path, or null when the path was never loaded.
    Texture* getTextureForKey(const std::string& assetPath) const;
    /// Drops every texture, of the assets and of pixels alike.
    void removeAllTextures();

    /// The largest width or height of an image it decodes: kMaxImageSide, or the drawing renderer's
    /// maximum texture size when that is smaller.
    int getMaxImageSide() const { return maxImageSide; }
    /// The drawing renderer's maximum texture size (0: none); images decoded later keep within it.
    void setRendererMaxSide(int side);

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures;
    std::unordered_map<std::string, RefPtr<Texture>> fromPixels;
    int maxImageSide = kMaxImageSide;
};

} // namespace engine
