/*
 * Compares and copies, field by field, what a label's raster depends on. A field added to one
 * function belongs in the other too, or outdated rasters would still match.
 */
#include "engine/runtime/LabelRasterKey.h"

#include "engine/runtime/DrawList.h"

namespace engine {

bool LabelRasterKey::matches(const DrawText& run, float pixelScale) const {
    return scale == pixelScale && fontSize == run.fontSize && hAlignment == run.hAlignment &&
           dimensions == run.dimensions && text == *run.text && fontPath == *run.fontPath;
}

void LabelRasterKey::assign(const DrawText& run, float pixelScale) {
    text = *run.text;
    fontPath = *run.fontPath;
    fontSize = run.fontSize;
    dimensions = run.dimensions;
    hAlignment = run.hAlignment;
    scale = pixelScale;
}

} // namespace engine
