#pragma once

#include <SDL.h>

#include <map>
#include <tuple>

namespace engine {

class Texture;

/// Textures stretched once to the size they keep being drawn at, so that the software renderer
/// copies them pixel for pixel instead of stretching them again every frame (through a temporary
/// surface of the drawn size, when they overhang the screen). The stretch is SDL's own bilinear one,
/// from the same pixels, so the copy shows exactly what the stretched draw showed. A size is
/// stretched once it was drawn in two frames in a row (an animated scale gets nothing), and dropped
/// after a while without use.
class SdlScaledImages {
public:
    /// renderer must outlive this object.
    explicit SdlScaledImages(SDL_Renderer* renderer);
    ~SdlScaledImages();
    SdlScaledImages(const SdlScaledImages&) = delete;
    SdlScaledImages& operator=(const SdlScaledImages&) = delete;

    /// The part source of image stretched to width x height pixels, or null when it is not (yet)
    /// kept. key identifies image's upload: a new upload of the same Texture needs a new key.
    SDL_Texture* find(const void* key, const Texture& image, const SDL_Rect& source, int width, int height);
    /// Forgets every stretch of key's image.
    void forget(const void* key);
    /// Ends a frame: stretches idle for a while are dropped.
    void endFrame();
    size_t size() const { return entries.size(); }

private:
    using Key = std::tuple<const void*, int, int, int, int, int, int>; // image, source x y w h, size
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool failed = false; // logged once; drawn by stretching
        unsigned lastUsedFrame = 0;
    };

    SDL_Texture* stretch(const Texture& image, const SDL_Rect& source, int width, int height) const;

    SDL_Renderer* renderer;
    std::map<Key, Entry> entries;
    unsigned frame = 1;
};

} // namespace engine
