#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/runtime/LabelRasterKey.h"
#include "engine/scene/TextAlignment.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

class Label;
struct DrawText;

/// A label's text as a texture: white glyphs on transparent pixels, to be tinted by the vertex
/// colour. The size is in pixels.
struct LabelImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

/// Rasterizes labels with SDL2_ttf into textures of one SDL renderer, one per label, and keeps each
/// until the label's text, font, size, wrapping, alignment or the pixel scale changes. Colour and
/// opacity are not part of the raster: the renderer applies them as vertex colour.
class SdlLabelCache {
public:
    /// renderer must outlive the cache.
    explicit SdlLabelCache(SDL_Renderer* renderer);
    ~SdlLabelCache();
    SdlLabelCache(const SdlLabelCache&) = delete;
    SdlLabelCache& operator=(const SdlLabelCache&) = delete;

    /// The raster of a text command at scale pixels per point. An empty text or an unreadable font
    /// gives an image without texture (the font is named in the log once).
    const LabelImage& imageFor(const DrawText& command, float scale);
    /// Ends a frame: labels not drawn for a while are dropped.
    void endFrame();
    /// Rasterizations since the cache was made.
    int getRasterCount() const { return rasterCount; }
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        LabelRasterKey key;
        LabelImage image;
        unsigned lastUsedFrame = 0;
    };

    /// One font file opened at one pixel size.
    struct OpenFont {
        std::string path;
        int pixelSize;
        TTF_Font* font;
    };

    void rasterize(Entry& entry, const DrawText& command, float scale);
    TTF_Font* fontFor(const std::string& fontPath, int pixelSize);

    SDL_Renderer* renderer;
    std::unordered_map<const Label*, Entry> entries;
    // A handful at most, searched in place: finding one allocates nothing, so a label whose text
    // changes every frame (a countdown) costs no allocation of ours.
    std::vector<OpenFont> fonts;
    std::unordered_set<std::string> unreadableFonts;
    unsigned frame = 0;
    int rasterCount = 0;
    bool ttfReady = false;
};

} // namespace engine
