/*
 * Fits a game's frame to a screen by clamping the ratio of width to height, then shortening at
 * most one side.
 */
#include "app/shell/LayoutShape.h"

#include <algorithm>
#include <cmath>

engine::Size LayoutShape::frameFor(float width, float height) {
    if (width <= 0 || height <= 0) {
        return {0, 0};
    }
    const float aspect = std::clamp(width / height, kNarrowestAspect, kWidestAspect);
    // Too wide: the height stays, so 1600 x 1200 becomes 900 x 1200.
    if (width / height > aspect) {
        return {std::round(height * aspect), height};
    }
    // Too narrow: 1080 x 2400 becomes 1080 x 2280.
    return {width, std::round(width / aspect)};
}
