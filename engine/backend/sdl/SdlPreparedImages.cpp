/*
 * Remembers how parts of images were drawn and prepares those that keep their size: a stretched
 * copy where the size differs, and bands of rows sorted by transparency. find records each request
 * and calls prepare when the same part at the same size was also asked for in the frame before.
 * endFrame and forget drop entries through retire, which frees their pixels but keeps the map
 * nodes in spares for find to use again. The frame counter, advanced by endFrame, decides both
 * preparation and eviction.
 */
#include "engine/backend/sdl/SdlPreparedImages.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

constexpr unsigned kIdleFramesBeforeEviction = 120;
// More bands than this cost more in calls than they save: the rest is blended as one band.
constexpr size_t kMostBands = 12;
// Below this many pixels a band of its own saves less than the call costs.
constexpr long kSmallestBanded = 256 * 256;

// Opaque means alpha 255 across the full width; Mixed covers the remaining rows with at least one
// pixel that is not transparent.
enum class RowKind { Transparent, Opaque, Mixed };

/// Splits the RGBA rows (pitch bytes apart) of a width x height picture into bands, written over
/// what bands held (its storage is kept).
void bandsOf(std::vector<SdlPreparedImages::Band>& bands, const uint8_t* pixels, int pitch, int width,
             int height) {
    bands.clear();
    RowKind bandKind = RowKind::Transparent;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        // These start values mark a row where no visible pixel was found: last stays -1.
        int first = width;
        int last = -1;
        bool opaque = true;
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = row[x * 4 + 3];
            opaque = opaque && alpha == 255;
            if (alpha != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        const RowKind kind = last < 0 ? RowKind::Transparent : opaque ? RowKind::Opaque : RowKind::Mixed;
        // A transparent row adds no band and ends the one above it.
        if (kind == RowKind::Transparent) {
            bandKind = kind;
            continue;
        }
        // The row joins the band only if it lies directly below it. The band widens to hold both:
        // columns 4..9 joined by a row with 2..7 become x 2, w 8. Opaque rows span the full width,
        // so widening never puts transparent pixels into an opaque band.
        if (kind == bandKind && !bands.empty() && bands.back().y + bands.back().h == y) {
            SdlPreparedImages::Band& band = bands.back();
            const int right = std::max(band.x + band.w, last + 1);
            band.x = std::min(band.x, first);
            band.w = right - band.x;
            ++band.h;
            continue;
        }
        bands.push_back({first, y, last + 1 - first, 1, kind == RowKind::Opaque});
        bandKind = kind;
    }
    // A 200 x 200 picture has 40000 pixels, below the limit of 65536, so three bands there become
    // one.
    const bool small = static_cast<long>(width) * height < kSmallestBanded;
    if (bands.size() > kMostBands || (small && bands.size() > 1)) {
        // One blended band over everything drawn: still skips the transparent rows and columns at
        // the edges.
        SdlPreparedImages::Band all = bands.front();
        for (const SdlPreparedImages::Band& band : bands) {
            const int right = std::max(all.x + all.w, band.x + band.w);
            // Bands run from top to bottom, so the first gives the top and the last gives the
            // bottom; only the columns need comparing.
            all.x = std::min(all.x, band.x);
            all.w = right - all.x;
        }
        all.h = bands.back().y + bands.back().h - all.y;
        // The joined band can take in transparent rows and pixels, so it must be blended.
        all.opaque = false;
        bands.assign(1, all);
    }
}

} // namespace

SdlPreparedImages::SdlPreparedImages(SDL_Renderer* sdlRenderer, bool keepAsPixels)
    : renderer(sdlRenderer), keepPixels(keepAsPixels) {}

SdlPreparedImages::~SdlPreparedImages() {
    for (auto& [key, entry] : entries) {
        release(entry);
    }
}

void SdlPreparedImages::release(Prepared& entry) {
    if (entry.stretched) {
        SDL_DestroyTexture(entry.stretched);
    }
    SDL_FreeSurface(entry.stretchedPixels);
}

const SdlPreparedImages::Prepared* SdlPreparedImages::find(const void* key, const Texture& image,
                                                           const SDL_Rect& source, int width, int height) {
    // The size is part of the key, so one part drawn at two sizes has two entries.
    const Key wanted{key, source.x, source.y, source.w, source.h, width, height};
    auto found = entries.find(wanted);
    const bool added = found == entries.end();
    if (added && !spares.empty()) {
        Entries::node_type node = std::move(spares.back());
        // The spare node was emptied by retire, so only its key has to be set; the insertion
        // succeeds because the search above found no such key.
        spares.pop_back();
        node.key() = wanted;
        found = entries.insert(std::move(node)).position;
    } else if (added) {
        found = entries.try_emplace(wanted).first;
    }
    Prepared& entry = found->second;
    // An entry last used in frame 7 passes in frame 8 but not in frame 9. A new entry is excluded
    // explicitly, because its lastUsedFrame of 0 would pass in frame 1.
    const bool drawnLastFrame = !added && entry.lastUsedFrame + 1 >= frame; // or earlier in this one
    entry.lastUsedFrame = frame;
    // A failed preparation is not repeated for as long as the entry lives.
    if (!entry.prepared && !entry.failed && drawnLastFrame) {
        prepare(entry, image, source, width, height);
    }
    return entry.prepared ? &entry : nullptr;
}

// Has to run when an upload goes away: a later upload may get the same address, and would
// otherwise find parts made from other pixels.
void SdlPreparedImages::forget(const void* key) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (std::get<0>(it->first) == key) {
            it = retire(it);
        } else {
            ++it;
        }
    }
}

void SdlPreparedImages::endFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame < kIdleFramesBeforeEviction) {
            ++it;
            continue;
        }
        it = retire(it);
    }
}

SdlPreparedImages::Entries::iterator SdlPreparedImages::retire(Entries::iterator it) {
    // The next position is taken first, since extracting the node takes it out of the iteration.
    auto next = std::next(it);
    Entries::node_type node = entries.extract(it);
    Prepared& entry = node.mapped();
    release(entry);
    // The vector is set aside while the entry is reset, so its capacity survives for the next
    // part.
    std::vector<Band> bands = std::move(entry.bands);
    bands.clear();
    entry = Prepared{};
    entry.bands = std::move(bands);
    spares.push_back(std::move(node));
    return next;
}

void SdlPreparedImages::prepare(Prepared& entry, const Texture& image, const SDL_Rect& source, int width,
                                int height) const {
    const uint8_t* pixels = image.getPixels().data();
    const int pitch = image.getPixelsWide() * 4;
    // At its own size the part needs only bands, measured in place from its first pixel; both
    // stretch pointers stay null.
    if (width == source.w && height == source.h) {
        bandsOf(entry.bands, pixels + static_cast<ptrdiff_t>(source.y) * pitch + source.x * 4, pitch, width,
                height);
        entry.prepared = true;
        return;
    }
    // The image's own pixels, read in place: the upload holds the same bytes in the same format.
    SDL_Surface* whole =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), image.getPixelsWide(),
                                           image.getPixelsHigh(), 32, pitch, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (whole && stretched && SDL_SoftStretchLinear(whole, &source, stretched, nullptr) == 0) {
        if (keepPixels) {
            // The swap hands the surface to the entry and leaves null here, so the free at the end
            // does nothing to it.
            std::swap(entry.stretchedPixels, stretched);
        } else {
            entry.stretched =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        }
    }
    if (entry.stretched || entry.stretchedPixels) {
        // Whichever way the stretch is kept, its pixels are in memory at this point, and the bands
        // are measured on them: blending neighbouring pixels can make new half-transparent ones.
        const SDL_Surface* kept = entry.stretchedPixels ? entry.stretchedPixels : stretched;
        if (entry.stretched) {
            SDL_UpdateTexture(entry.stretched, nullptr, kept->pixels, kept->pitch);
        }
        bandsOf(entry.bands, static_cast<const uint8_t*>(kept->pixels), kept->pitch, width, height);
        entry.prepared = true;
    } else {
        entry.failed = true;
        logLine("sdl", kLogSdlStretch,
                "cannot keep " + image.getPath() +
                    " stretched, it is stretched every frame: " + SDL_GetError());
    }
    SDL_FreeSurface(stretched);
    SDL_FreeSurface(whole);
}

} // namespace engine
