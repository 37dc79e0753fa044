/*
 * Stretched copies live in a map keyed by upload, source rectangle and drawn size; the map owns
 * the textures and find lends them out. A lookup both records the use and decides whether to
 * stretch, by comparing with a counter that endFrame advances, so endFrame has to run once a
 * frame. A pointer from find is dead once forget, endFrame or the destructor drops its entry.
 */
#include "engine/backend/sdl/SdlScaledImages.h"

#include "engine/base/Log.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

constexpr int kLogStretch = 9712;
constexpr unsigned kIdleFramesBeforeEviction = 120;

} // namespace

SdlScaledImages::SdlScaledImages(SDL_Renderer* renderer) : renderer(renderer) {}

SdlScaledImages::~SdlScaledImages() {
    for (auto& [key, entry] : entries) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

SDL_Texture* SdlScaledImages::find(const void* key, const Texture& image, const SDL_Rect& source, int width,
                                   int height) {
    auto [found, added] =
        entries.try_emplace(Key{key, source.x, source.y, source.w, source.h, width, height});
    Entry& entry = found->second;
    // A new entry holds lastUsedFrame 0, which would pass the comparison in frame 1, hence the
    // test of added. A size looked up in frames 5 and 6 is stretched in 6; looked up in 5 and 7 it
    // stays null, as 5 + 1 < 7.
    const bool drawnLastFrame = !added && entry.lastUsedFrame + 1 >= frame;
    entry.lastUsedFrame = frame;
    if (!entry.texture && !entry.failed && drawnLastFrame) {
        entry.texture = stretch(image, source, width, height);
        // Remembered so that a failing stretch is not tried and logged again while the entry
        // lives.
        entry.failed = entry.texture == nullptr;
    }
    return entry.texture;
}

void SdlScaledImages::forget(const void* key) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (std::get<0>(it->first) == key) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlScaledImages::endFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        // An entry last used in frame 10 goes when frame reaches 130, whether or not it ever got a
        // texture.
        if (frame - it->second.lastUsedFrame < kIdleFramesBeforeEviction) {
            ++it;
            continue;
        }
        if (it->second.texture) {
            SDL_DestroyTexture(it->second.texture);
        }
        it = entries.erase(it);
    }
}

SDL_Texture* SdlScaledImages::stretch(const Texture& image, const SDL_Rect& source, int width,
                                      int height) const {
    // The image's own pixels, read in place: the upload holds the same bytes in the same format.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.getPixels().data()), image.getPixelsWide(), image.getPixelsHigh(), 32,
        image.getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (pixels && stretched && SDL_SoftStretchLinear(pixels, &source, stretched, nullptr) == 0) {
        texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    }
    if (texture) {
        // The texture takes its own copy of the pixels, so both surfaces can be freed below.
        SDL_UpdateTexture(texture, nullptr, stretched->pixels, stretched->pitch);
    } else {
        logLine("sdl", kLogStretch,
                "cannot keep " + image.getPath() +
                    " stretched, it is stretched every frame: " + SDL_GetError());
    }
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(pixels);
    return texture;
}

} // namespace engine
