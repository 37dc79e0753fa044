#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Texture.h"

namespace engine {

/// Image path -> texture, decoded once. Owned by the Director; survives Director::reset().
class TextureCache {
public:
    /// The texture of an asset path (PNG), the same object for the same path. A missing or broken
    /// file logs one line naming it and gives an empty 0 x 0 texture; never null.
    Texture* addImage(const std::string& assetPath);
    /// The cached texture, or null when the path was never loaded.
    Texture* getTextureForKey(const std::string& assetPath) const;
    void removeAllTextures();

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures;
};

} // namespace engine
