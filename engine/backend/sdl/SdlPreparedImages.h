#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

/// What the software renderer needs to copy a part of an image quickly, kept for as long as the
/// part keeps being drawn at one size:
/// - the part stretched to that size when it differs from the part's pixels, so later frames copy
///   it pixel for pixel instead of stretching it again (through a temporary surface of the drawn
///   size, when it overhangs the screen). The stretch is SDL's own bilinear one from the same
///   pixels, so the copy shows exactly what the stretched draw showed;
/// - its bands: runs of rows that are fully transparent (not drawn), fully opaque (copied without
///   blending) or neither (blended, over the columns that are not transparent).
/// A part is prepared once it was drawn in two frames in a row (an animated scale gets nothing) and
/// dropped after a while without use.
class SdlPreparedImages {
public:
    struct Band {
        int x, y, w, h; // in the prepared pixels
        bool opaque;
    };
    /// More bands than this cost more in calls than they save: the rest is blended as one band.
    static constexpr size_t kMostBands = 12;
    /// A part's bands, held in place (a part prepared anew allocates nothing for them).
    struct Bands {
        std::array<Band, kMostBands + 1> items{};
        size_t count = 0;
        const Band* begin() const { return items.data(); }
        const Band* end() const { return items.data() + count; }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        Band& front() { return items[0]; }
        Band& back() { return items[count - 1]; }
        void push_back(const Band& band) { items[count++] = band; }
        void clear() { count = 0; }
    };
    struct Prepared {
        // Both null: the image's own pixels at their own size. Otherwise the stretch, as a texture
        // for SDL to copy or, kept in pixels, for SdlDirectBlitter.
        SDL_Texture* stretched = nullptr;
        SDL_Surface* stretchedPixels = nullptr;
        Bands bands; // none: nothing to draw
        bool prepared = false;
        bool failed = false; // logged once; drawn as it comes
        unsigned lastUsedFrame = 0;
    };

    /// renderer must outlive this object. keepPixels keeps stretches as pixels instead of textures.
    SdlPreparedImages(SDL_Renderer* renderer, bool keepPixels);
    ~SdlPreparedImages();
    SdlPreparedImages(const SdlPreparedImages&) = delete;
    SdlPreparedImages& operator=(const SdlPreparedImages&) = delete;

    /// The part source of image drawn at width x height pixels, or null when it is not (yet)
    /// prepared. key identifies image's upload: a new upload of the same Texture needs a new key.
    /// imageView, when not null, is a surface of image's pixels to stretch from.
    const Prepared* find(const void* key, const Texture& image, SDL_Surface* imageView,
                         const SDL_Rect& source, int width, int height);
    /// Forgets every part of key's image.
    void forget(const void* key);
    /// Ends a frame: parts idle for a while are dropped.
    void endFrame();
    size_t size() const { return entries.size(); }

private:
    using Key = std::tuple<const void*, int, int, int, int, int, int>; // image, source x y w h, size

    using Entries = std::map<Key, Prepared>;

    void prepare(Prepared& entry, const Texture& image, SDL_Surface* imageView, const SDL_Rect& source,
                 int width, int height);
    /// A surface of at least width x height pixels for a kept stretch; null when SDL cannot make one.
    SDL_Surface* surfaceFor(int width, int height);

    static void release(Prepared& entry);
    /// Takes the entry at it out of entries, emptied but keeping its storage, into spares; gives the
    /// next one.
    Entries::iterator retire(Entries::iterator it);

    SDL_Renderer* renderer;
    bool keepPixels;
    Entries entries;
    // Entries dropped before, reused for parts seen for the first time: a game whose sprites keep
    // taking new sizes (growing effects) would otherwise allocate a map node for each.
    std::vector<Entries::node_type> spares;
    std::vector<SDL_Surface*> spareSurfaces; // the stretches of dropped parts
    unsigned frame = 1;
};

} // namespace engine
