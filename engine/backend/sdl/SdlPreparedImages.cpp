#include "engine/backend/sdl/SdlPreparedImages.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

constexpr unsigned kIdleFramesBeforeEviction = 120;
// Below this many pixels a band of its own saves less than the call costs.
constexpr long kSmallestBanded = 256 * 256;
// Kept stretches are made this many pixels larger at most, so that later parts fit in them.
constexpr int kSurfaceStep = 64;
constexpr int kFirstEntries = 256;

// Opaque means alpha 255 across the full width; Mixed covers the remaining rows with at least one
// pixel that is not transparent.
enum class RowKind { Transparent, Opaque, Mixed };

/// Splits the RGBA rows (pitch bytes apart) of a width x height picture into bands, written over
/// what bands held.
void bandsOf(SdlPreparedImages::Bands& bands, const uint8_t* pixels, int pitch, int width, int height) {
    bands.clear();
    const bool small = static_cast<long>(width) * height < kSmallestBanded;
    const size_t most = small ? 1 : SdlPreparedImages::kMostBands;
    // One blended band over everything drawn, once there are too many: still skips the transparent
    // rows and columns at the edges.
    bool merged = false;
    auto mergeAll = [&bands] {
        SdlPreparedImages::Band all = bands.front();
        for (const SdlPreparedImages::Band& band : bands) {
            const int right = std::max(all.x + all.w, band.x + band.w);
            all.x = std::min(all.x, band.x);
            all.w = right - all.x;
        }
        all.h = bands.back().y + bands.back().h - all.y;
        all.opaque = false;
        bands.clear();
        bands.push_back(all);
    };
    RowKind bandKind = RowKind::Transparent;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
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
        if (kind == RowKind::Transparent) {
            bandKind = kind;
            continue;
        }
        if (merged || (kind == bandKind && !bands.empty() && bands.back().y + bands.back().h == y)) {
            SdlPreparedImages::Band& band = bands.back();
            const int right = std::max(band.x + band.w, last + 1);
            band.x = std::min(band.x, first);
            band.w = right - band.x;
            band.h = y + 1 - band.y;
            continue;
        }
        bands.push_back({first, y, last + 1 - first, 1, kind == RowKind::Opaque});
        bandKind = kind;
        if (bands.size() > most) {
            mergeAll();
            merged = true;
        }
    }
}

} // namespace

SdlPreparedImages::SdlPreparedImages(SDL_Renderer* sdlRenderer, bool keepAsPixels)
    : renderer(sdlRenderer), keepPixels(keepAsPixels) {
    // Entries for the parts of a busy screen from the start, so that its first frames allocate none.
    spares.reserve(kFirstEntries);
    spareSurfaces.reserve(kFirstEntries);
    for (int i = 0; i < kFirstEntries; ++i) {
        auto made = entries.try_emplace(Key{nullptr, i, 0, 0, 0, 0, 0}).first;
        spares.push_back(entries.extract(made));
    }
}

SdlPreparedImages::~SdlPreparedImages() {
    for (auto& [key, entry] : entries) {
        release(entry);
    }
    for (SDL_Surface* surface : spareSurfaces) {
        SDL_FreeSurface(surface);
    }
}

void SdlPreparedImages::release(Prepared& entry) {
    if (entry.stretched) {
        SDL_DestroyTexture(entry.stretched);
    }
    SDL_FreeSurface(entry.stretchedPixels);
}

const SdlPreparedImages::Prepared* SdlPreparedImages::find(const void* key, const Texture& image,
                                                           SDL_Surface* imageView, const SDL_Rect& source,
                                                           int width, int height) {
    const Key wanted{key, source.x, source.y, source.w, source.h, width, height};
    auto found = entries.find(wanted);
    const bool added = found == entries.end();
    if (added && !spares.empty()) {
        Entries::node_type node = std::move(spares.back());
        spares.pop_back();
        node.key() = wanted;
        found = entries.insert(std::move(node)).position;
    } else if (added) {
        found = entries.try_emplace(wanted).first;
    }
    Prepared& entry = found->second;
    const bool drawnLastFrame = !added && entry.lastUsedFrame + 1 >= frame; // or earlier in this one
    entry.lastUsedFrame = frame;
    if (!entry.prepared && !entry.failed && drawnLastFrame) {
        prepare(entry, image, imageView, source, width, height);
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
    auto next = std::next(it);
    Entries::node_type node = entries.extract(it);
    Prepared& entry = node.mapped();
    if (entry.stretched) {
        SDL_DestroyTexture(entry.stretched);
    }
    // The stretch's pixels serve a later part that fits in them; the bands keep their storage.
    if (entry.stretchedPixels) {
        spareSurfaces.push_back(entry.stretchedPixels);
    }
    entry = Prepared{};
    spares.push_back(std::move(node));
    return next;
}

SDL_Surface* SdlPreparedImages::surfaceFor(int width, int height) {
    // The smallest kept one that takes it, else a new one with room to spare.
    auto best = spareSurfaces.end();
    for (auto it = spareSurfaces.begin(); it != spareSurfaces.end(); ++it) {
        if ((*it)->w >= width && (*it)->h >= height &&
            (best == spareSurfaces.end() || (*it)->w * (*it)->h < (*best)->w * (*best)->h)) {
            best = it;
        }
    }
    if (best != spareSurfaces.end()) {
        SDL_Surface* surface = *best;
        *best = spareSurfaces.back();
        spareSurfaces.pop_back();
        return surface;
    }
    auto roomy = [](int side) {
        return (side + kSurfaceStep - 1) / kSurfaceStep * kSurfaceStep;
    };
    return SDL_CreateRGBSurfaceWithFormat(0, roomy(width), roomy(height), 32, SDL_PIXELFORMAT_RGBA32);
}

void SdlPreparedImages::prepare(Prepared& entry, const Texture& image, SDL_Surface* imageView,
                                const SDL_Rect& source, int width, int height) {
    const uint8_t* pixels = image.getPixels().data();
    const int pitch = image.getPixelsWide() * 4;
    if (width == source.w && height == source.h) {
        bandsOf(entry.bands, pixels + static_cast<ptrdiff_t>(source.y) * pitch + source.x * 4, pitch, width,
                height);
        entry.prepared = true;
        return;
    }
    // The image's own pixels, read in place: the upload holds the same bytes in the same format.
    SDL_Surface* whole =
        imageView
            ? nullptr
            : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), image.getPixelsWide(),
                                                 image.getPixelsHigh(), 32, pitch, SDL_PIXELFORMAT_RGBA32);
    // Kept as pixels, stretched into the top-left corner of a surface a dropped part left when one
    // is large enough, so that parts that keep taking new sizes allocate nothing once one that large
    // was seen.
    SDL_Surface* stretched =
        keepPixels ? surfaceFor(width, height)
                   : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect corner{0, 0, width, height};
    if ((imageView || whole) && stretched &&
        SDL_SoftStretchLinear(imageView ? imageView : whole, &source, stretched, &corner) == 0) {
        if (keepPixels) {
            std::swap(entry.stretchedPixels, stretched);
        } else {
            entry.stretched =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        }
    }
    if (entry.stretched || entry.stretchedPixels) {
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
