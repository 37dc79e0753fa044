#pragma once

#include <cstdint>

#include "engine/backend/sdl/SdlTriangleCopy.h"
#include "engine/base/Color.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

/// Draws RGBA32 pixels straight into an RGBA32 surface with the integer arithmetic of the blitter
/// that SDL's software renderer picks for the same copy, so the pixels are SDL's, only sooner. SDL
/// blends a colour- or alpha-modulated copy through its generic blitter, one pixel and one format
/// lookup at a time, and stretches a resized copy into a surface it makes and frees each call; here
/// the rows go through loops the compiler vectorises, and stretches into one kept scratch surface.
class SdlDirectBlitter {
public:
    /// Draws into target, which must outlive this object and be in the format drawsOn accepts.
    explicit SdlDirectBlitter(SDL_Surface* target);
    ~SdlDirectBlitter();
    SdlDirectBlitter(const SdlDirectBlitter&) = delete;
    SdlDirectBlitter& operator=(const SdlDirectBlitter&) = delete;

    /// Whether surface is in the format this blitter reads and writes (RGBA32 on a little-endian
    /// machine, the format of the renderer's textures and of the off-screen target).
    static bool drawsOn(const SDL_Surface* surface);

    /// Copies width x height pixels of source (rows pitch bytes apart) to x, y of the target,
    /// clipped to it, modulated by color, blended over the target when blend is set: as
    /// SDL_RenderCopy of a texture with that colour and alpha mod and blend mode.
    void copy(const uint8_t* source, int pitch, int x, int y, int width, int height, const Color4B& color,
              bool blend);
    /// Stretches part of image (RGBA32) to width x height with SDL's bilinear stretch, then copies
    /// it as copy does: as SDL_RenderCopy of that part at another size, which draws nothing either
    /// when SDL cannot stretch it.
    void stretchCopy(SDL_Surface* image, const SDL_Rect& part, int x, int y, int width, int height,
                     const Color4B& color, bool blend);

    /// Copies an RGBA32 image (imageWidth x imageHeight, rows next to each other) into an upright
    /// quad that its transform mirrors (corners: four vertices in target pixels, bottom-left,
    /// bottom-right, top-left and top-right of the unmirrored quad), opaque and without mods: as
    /// SDL_RenderGeometry of its triangles 0 1 2 and 2 1 3 does. False, nothing drawn, when they
    /// are not halves of an upright quad in the image (SdlTriangleCopy).
    [[nodiscard]] bool copyMirroredQuad(const uint8_t* image, int imageWidth, int imageHeight,
                                        const SDL_Vertex* corners);

private:
    SDL_Surface* target;
    SdlTriangleCopy halves[2];
    SDL_Surface* scratch = nullptr; // the last stretch; grows to the largest one drawn
};

} // namespace engine
