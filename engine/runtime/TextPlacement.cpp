/*
 * Turns a text run's alignments into an offset inside its content box, then sends the raster's
 * four corners through the run's transform.
 */
#include "engine/runtime/TextPlacement.h"

#include "engine/runtime/DrawList.h"

namespace engine {

void placeTextImage(const DrawText& run, float width, float height, Vec2 (&corners)[4]) {
    float x = 0.0f;
    switch (run.hAlignment) {
    case TextHAlignment::LEFT:
        break;
    case TextHAlignment::CENTER:
        x = (run.contentSize.width - width) / 2;
        break;
    case TextHAlignment::RIGHT:
        x = run.contentSize.width - width;
        break;
    }
    // Y grows upwards, so TOP needs the offset: a raster 20 high in a box 50 high starts at 30, or
    // at 15 when centred.
    float y = 0.0f;
    switch (run.vAlignment) {
    case TextVAlignment::TOP:
        y = run.contentSize.height - height;
        break;
    case TextVAlignment::CENTER:
        y = (run.contentSize.height - height) / 2;
        break;
    case TextVAlignment::BOTTOM:
        break;
    }
    const AffineTransform& t = run.transform;
    corners[0] = t.apply({x, y});
    corners[1] = t.apply({x + width, y});
    corners[2] = t.apply({x, y + height});
    corners[3] = t.apply({x + width, y + height});
}

} // namespace engine
