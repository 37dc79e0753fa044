#pragma once

#include <cstddef>

#include "engine/base/Vec2.h"

namespace engine {

/// A corner of a clipped quad: where it lies and what of the texture it shows.
struct ClippedCorner {
    Vec2 position; // pixels
    Vec2 texCoord;
};

/// The part of a quad within a rectangle of the target, as a convex polygon of at most 8 corners.
struct ClippedQuad {
    static constexpr size_t kMostCorners = 8;
    ClippedCorner corners[kMostCorners];
    size_t count = 0; // 0: nothing of the quad lies within
};

/// Clips a quad, the image of a rectangle under an affine map (corners bottom-left, bottom-right,
/// top-left, top-right, in pixels, with their texture coordinates), to the rectangle from (0, 0) to
/// (width, height), in double precision; the texture coordinates of the new corners follow the
/// same map. A quad with a corner that is not finite, or of no area, clips to nothing. Lets the
/// software renderer hand SDL no more than a screen's worth of a quad that is far larger.
ClippedQuad clipQuadToScreen(const Vec2 (&positions)[4], const Vec2 (&texCoords)[4], float width,
                             float height);

} // namespace engine
