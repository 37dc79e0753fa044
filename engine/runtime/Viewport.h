#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

/// Where the design area lands on a render target (a screen, a window's drawable, a canvas, an
/// image in memory). Design point p falls on the pixel offset + p * scale, counted from the target's
/// bottom-left corner with y up (the design origin is bottom left too): a letterbox is an offset,
/// the fixed-height policy is scale = target height / design height.
struct Viewport {
    Size target;        // pixels
    float scale = 1.0f; // pixels per point
    Vec2 offset;        // pixels

    /// A pixel of the target (origin top left, y down) in design points.
    Vec2 toDesign(const Vec2& pixel) const {
        return {(pixel.x - offset.x) / scale, (target.height - offset.y - pixel.y) / scale};
    }
    /// The whole target in design points.
    Rect targetInPoints() const {
        return {-offset.x / scale, -offset.y / scale, target.width / scale, target.height / scale};
    }
    /// The same design area on another target of size other, whose pixels are factor of this one's,
    /// with this target's bottom-left corner corner pixels from the other's.
    Viewport placedOn(const Size& other, float factor, const Vec2& corner = Vec2::ZERO) const {
        return {other, scale * factor, corner + offset * factor};
    }
    /// The same design area at the same scale and offset on a target of size other.
    Viewport on(const Size& other) const { return {other, scale, offset}; }
};

} // namespace engine
