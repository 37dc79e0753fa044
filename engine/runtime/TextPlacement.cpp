/*
 * Turns a text run's alignments and transform into four corners in points and pairs them with the
 * raster's texture coordinates on its label page. textQuad gets its corners from placeTextImage,
 * which snaps to whole pixels only when the transform is a pure translation. Under any other
 * transform the corners go through the matrix unrounded.
 */
#include "engine/runtime/TextPlacement.h"

#include <cmath>

#include "engine/runtime/DrawList.h"
#include "engine/runtime/LabelAtlas.h"

namespace engine {

void placeTextImage(const DrawText& run, int pixelWidth, int pixelHeight, float scale,
                    const Vec2& pixelOffset, Vec2 (&corners)[4]) {
    const float width = static_cast<float>(pixelWidth) / scale; // points
    const float height = static_cast<float>(pixelHeight) / scale;
    float x = 0.0f;
    switch (run.hAlignment) {
    case TextHAlignment::LEFT:
        break;
    case TextHAlignment::CENTER:
        // Negative when the raster is wider than the box, so it overhangs both sides equally.
        x = (run.contentSize.width - width) / 2;
        break;
    case TextHAlignment::RIGHT:
        x = run.contentSize.width - width;
        break;
    }
    float y = 0.0f;
    switch (run.vAlignment) {
    case TextVAlignment::TOP:
        // y grows upwards, so the top alignment takes the full leftover height and the bottom one
        // none.
        y = run.contentSize.height - height;
        break;
    case TextVAlignment::CENTER:
        y = (run.contentSize.height - height) / 2;
        break;
    case TextVAlignment::BOTTOM:
        break;
    }
    const AffineTransform& t = run.transform;
    if (t.a == 1.0f && t.d == 1.0f && t.b == 0.0f && t.c == 0.0f) {
        // The nearest whole pixel for the bottom-left corner, the raster's size from there.
        const float left = std::floor(pixelOffset.x + (t.tx + x) * scale + 0.5f);
        // With scale 2, pixelOffset.y 0 and t.ty + y = 10.3, floor(20.6 + 0.5) gives pixel 21, and
        // minY becomes 10.5 points.
        const float bottom = std::floor(pixelOffset.y + (t.ty + y) * scale + 0.5f);
        const float minX = (left - pixelOffset.x) / scale;
        const float minY = (bottom - pixelOffset.y) / scale;
        // Adding the whole pixel size before dividing puts the far edges on pixel boundaries too.
        const float maxX = (left + static_cast<float>(pixelWidth) - pixelOffset.x) / scale;
        const float maxY = (bottom + static_cast<float>(pixelHeight) - pixelOffset.y) / scale;
        corners[0] = {minX, minY};
        corners[1] = {maxX, minY};
        corners[2] = {minX, maxY};
        corners[3] = {maxX, maxY};
        return;
    }
    corners[0] = t.apply({x, y});
    corners[1] = t.apply({x + width, y});
    corners[2] = t.apply({x, y + height});
    corners[3] = t.apply({x + width, y + height});
}

DrawQuad textQuad(const DrawText& run, const LabelAtlasRegion& region, int pageWidth, int pageHeight,
                  float scale, const Vec2& pixelOffset) {
    DrawQuad quad{};
    placeTextImage(run, region.width, region.height, scale, pixelOffset, quad.corners);
    const auto width = static_cast<float>(pageWidth);
    const auto height = static_cast<float>(pageHeight);
    // Both page sizes must be non-zero; region.y is the raster's top edge, so v runs downwards
    // while the corners run upwards.
    quad.uvTopLeft = {static_cast<float>(region.x) / width, static_cast<float>(region.y) / height};
    quad.uvBottomRight = {static_cast<float>(region.x + region.width) / width,
                          static_cast<float>(region.y + region.height) / height};
    quad.texture = nullptr;
    quad.color = run.color;
    return quad;
}

} // namespace engine
