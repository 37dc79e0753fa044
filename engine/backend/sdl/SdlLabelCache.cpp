/*
 * Keeps an RGBA copy of the atlas's coverage, in memory and in an SDL texture, in step with the
 * atlas. place lets the atlas lay out the runs, then either rebuilds everything after a change of
 * size or uploads just the changed regions, and finally clears the list of changes. The surface is
 * a view of the pixels vector, so resize replaces the two together.
 */
#include "engine/backend/sdl/SdlLabelCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// SDL's software renderer takes textures of any size; a page of 4096 rows of labels is plenty.
constexpr int kLargestPage = 4096;

int largestTexture(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A reported height of 0 means that no limit is stated; passed to the min below, it would make
    // the largest page 0.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.max_texture_height <= 0) {
        return kLargestPage;
    }
    return std::min({kLargestPage, info.max_texture_width, info.max_texture_height});
}

} // namespace

SdlLabelCache::SdlLabelCache(SDL_Renderer* sdlRenderer)
    : renderer(sdlRenderer), atlas(largestTexture(sdlRenderer)) {
    SDL_assert(sdlRenderer && "SdlLabelCache needs a renderer");
}

SdlLabelCache::~SdlLabelCache() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

void SdlLabelCache::place(std::span<const DrawText> texts, float scale) {
    atlas.place(texts, scale);
    if (atlas.wasResized()) {
        if (!resize()) {
            atlas.clearChanges();
            atlas.markAllChanged(); // tried again in the next frame
            return;
        }
        // The new texture holds none of the earlier labels and pixels was zeroed, so the whole
        // page is converted, not just the changed regions.
        upload({0, 0, atlas.getWidth(), atlas.getHeight()});
    } else {
        for (const LabelAtlasRegion& region : atlas.getChangedRegions()) {
            upload(region);
        }
    }
    atlas.clearChanges();
}

bool SdlLabelCache::resize() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    // The surface points into pixels, so it goes before assign, which may move that storage.
    SDL_FreeSurface(surface);
    surface = nullptr;
    pixels.assign(static_cast<size_t>(atlas.getWidth()) * static_cast<size_t>(atlas.getHeight()) * 4, 0);
    // The result replaces the destroyed pointer even on failure, so texture is then null and the
    // destructor does not destroy it twice.
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.getWidth(),
                                atlas.getHeight());
    if (!texture) {
        warnLine("sdl", kLogSdlRaster, std::string("cannot make the label texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // SDL only reads a stretch's source.
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), atlas.getWidth(), atlas.getHeight(), 32,
                                                 atlas.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    return true;
}

void SdlLabelCache::upload(const LabelAtlasRegion& region) {
    // White, the coverage as alpha: RGBA32 is R, G, B, A in memory order.
    const std::vector<uint8_t>& coverage = atlas.getCoverage();
    const int pitch = atlas.getWidth() * 4;
    for (int y = region.y; y < region.y + region.height; ++y) {
        // Coverage has one byte a pixel, the page four: at a width of 512, row 3 starts at byte
        // 1536 of coverage and at byte 6144 of pixels.
        const uint8_t* source = coverage.data() + static_cast<ptrdiff_t>(y) * atlas.getWidth();
        uint8_t* target = pixels.data() + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = region.x; x < region.x + region.width; ++x) {
            target[x * 4] = 255;
            target[x * 4 + 1] = 255;
            target[x * 4 + 2] = 255;
            target[x * 4 + 3] = source[x];
        }
    }
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    // SDL expects the address of the rectangle's first pixel, not of the page; the pitch stays
    // that of the whole page, so that each step lands on the next row of the region.
    const uint8_t* first = pixels.data() + static_cast<ptrdiff_t>(region.y) * pitch + region.x * 4;
    if (SDL_UpdateTexture(texture, &rect, first, pitch) != 0) {
        warnLine("sdl", kLogSdlRaster, std::string("cannot update the label texture: ") + SDL_GetError());
    }
}

} // namespace engine
