#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/runtime/LabelAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct DrawText;

/// The labels of one SDL renderer: a LabelAtlas (the one text rasterizer of every renderer) kept as
/// one page of white RGBA32 pixels whose alpha is the text's coverage, to be tinted by the vertex
/// colour, both in memory (for SdlDirectBlitter) and as one texture. Only what the atlas wrote since
/// the last frame is converted and copied into the texture.
class SdlLabelCache {
public:
    /// renderer must outlive the cache.
    explicit SdlLabelCache(SDL_Renderer* renderer);
    ~SdlLabelCache();
    SdlLabelCache(const SdlLabelCache&) = delete;
    SdlLabelCache& operator=(const SdlLabelCache&) = delete;

    /// Places the text runs at scale pixels per point (LabelAtlas::place) and brings the texture up
    /// to date; then regionOf(i) is where run i lies in the texture.
    void place(std::span<const DrawText> texts, float scale);
    const LabelAtlasRegion& regionOf(size_t index) const { return atlas.regionOf(index); }
    /// Null when SDL cannot make it (logged).
    SDL_Texture* getTexture() const { return texture; }
    /// The page's pixels in memory (getWidth() * 4 bytes a row), and a surface of them.
    const uint8_t* getPixels() const { return pixels.data(); }
    SDL_Surface* getSurface() const { return surface; }
    int getWidth() const { return atlas.getWidth(); }
    int getHeight() const { return atlas.getHeight(); }

    /// Ends a frame: labels not drawn for a while are dropped.
    void endFrame() { atlas.endFrame(); }
    /// Rasterizations since the cache was made.
    int getRasterCount() const { return atlas.getRasterCount(); }
    size_t size() const { return atlas.size(); }

private:
    /// Makes the texture and the surface of the page's new size; false (logged) when SDL cannot.
    bool resize();
    void upload(const LabelAtlasRegion& region);

    SDL_Renderer* renderer;
    LabelAtlas atlas;
    std::vector<uint8_t> pixels;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
};

} // namespace engine
