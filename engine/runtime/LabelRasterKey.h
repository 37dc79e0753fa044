#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/runtime/TextAlignment.h"

namespace engine {

struct DrawText;

/// What a label's raster depends on: its text, font, size, wrapping and alignment, and the pixel
/// scale. Colour and opacity are not part of it; renderers apply them as vertex colour.
struct LabelRasterKey {
    std::string text;
    std::string fontPath;
    float fontSize = 0.0f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    float scale = 0.0f; // pixels per point

    /// Whether a raster made for this key still shows the text run at scale.
    bool matches(const DrawText& run, float pixelScale) const;
    /// Takes the run's properties and scale.
    void assign(const DrawText& run, float pixelScale);
};

} // namespace engine
