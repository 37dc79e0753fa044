/*
 * Writes RGBA32 pixels straight into the memory of a target surface. Plain and stretched copies
 * both end in copy, which clips the rectangle once and then gives each row to modulateRow,
 * blendRow or memcpy; a stretch first lands in the scratch surface, whose pixels then serve as the
 * source. Mirrored quads go through two prepared triangles instead. The target has to pass
 * drawsOn, since nothing here locks a surface or converts a format.
 */
#include "engine/backend/sdl/SdlDirectBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/backend/sdl/SdlBlendRows.h"

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr uint8_t kOpaque = 255;
constexpr int kScratchSide = 256; // pixels: the scratch stretch's least side, and its step

} // namespace

SdlDirectBlitter::SdlDirectBlitter(SDL_Surface* surface) : target(surface) {}

SdlDirectBlitter::~SdlDirectBlitter() {
    // The target is borrowed and stays; scratch may still be null here, which SDL_FreeSurface
    // ignores.
    SDL_FreeSurface(scratch);
}

bool SdlDirectBlitter::drawsOn(const SDL_Surface* surface) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && surface && surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
           !SDL_MUSTLOCK(surface);
}

void SdlDirectBlitter::copy(const uint8_t* source, int pitch, int x, int y, int width, int height,
                            const Color4B& color, bool blend) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, target->w);
    const int bottom = std::min(y + height, target->h);
    if (left >= right || top >= bottom) {
        return;
    }
    const int columns = right - left;
    const bool modulated =
        color.r != kOpaque || color.g != kOpaque || color.b != kOpaque || color.a != kOpaque;
    // Clipping moves the start of the source along with the target: x = -3 and width = 10 on a
    // wide target give left = 0 and right = 7, so 7 columns are read, starting 3 pixels into each
    // row.
    const uint8_t* from = source + static_cast<ptrdiff_t>(top - y) * pitch + (left - x) * kBytesPerPixel;
    uint8_t* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(top) * target->pitch +
                  left * kBytesPerPixel;
    for (int row = top; row < bottom; ++row, from += pitch, to += target->pitch) {
        // The mods are tested first because modulateRow handles both blended and plain copies;
        // memcpy is right only when neither the colour nor the blending changes a byte.
        if (modulated) {
            modulateRow(from, to, columns, color, blend);
        } else if (blend) {
            blendRow(from, to, columns);
        } else {
            std::memcpy(to, from, static_cast<size_t>(columns) * kBytesPerPixel);
        }
    }
}

void SdlDirectBlitter::stretchCopy(SDL_Surface* image, const SDL_Rect& part, int x, int y, int width,
                                   int height, const Color4B& color, bool blend) {
    if (width <= 0 || height <= 0 || x >= target->w || y >= target->h || x + width <= 0 || y + height <= 0) {
        return; // nothing to draw, and no stretch to make
    }
    if (!scratch || scratch->w < width || scratch->h < height) {
        // With room to spare, so that the stretches of later, larger effects fit too.
        auto roomy = [](int side, int kept) {
            // Rounds up to whole steps: a side of 300 gives (300 + 255) / 256 * 256 = 512.
            // Including the kept side means that a wider but lower stretch does not shrink the
            // height.
            return std::max({kScratchSide, kept, (side + kScratchSide - 1) / kScratchSide * kScratchSide});
        };
        SDL_Surface* larger = SDL_CreateRGBSurfaceWithFormat(0, roomy(width, scratch ? scratch->w : 0),
                                                             roomy(height, scratch ? scratch->h : 0), 32,
                                                             SDL_PIXELFORMAT_RGBA32);
        if (!larger) {
            return;
        }
        // Freed only once its successor exists, so a failed allocation leaves the old scratch
        // usable for smaller stretches.
        SDL_FreeSurface(scratch);
        scratch = larger;
    }
    SDL_Rect stretched{0, 0, width, height};
    // Only the top-left width x height corner is written. The rest may hold earlier stretches, so
    // copy gets the same size, with the pitch of the whole scratch.
    if (SDL_SoftStretchLinear(image, &part, scratch, &stretched) == 0) {
        copy(static_cast<const uint8_t*>(scratch->pixels), scratch->pitch, x, y, width, height, color, blend);
    }
}

bool SdlDirectBlitter::copyMirroredQuad(const uint8_t* image, int imageWidth, int imageHeight,
                                        const SDL_Vertex* corners) {
    const SDL_Vertex first[3] = {corners[0], corners[1], corners[2]};
    const SDL_Vertex second[3] = {corners[2], corners[1], corners[3]};
    // Both halves are prepared before either is drawn, so that a refusal of the second leaves no
    // half quad behind.
    if (!halves[0].prepare(first, imageWidth, imageHeight, *target) ||
        !halves[1].prepare(second, imageWidth, imageHeight, *target)) {
        return false;
    }
    for (const SdlTriangleCopy& half : halves) {
        half.draw(image, imageWidth * kBytesPerPixel, *target);
    }
    return true;
}

} // namespace engine
