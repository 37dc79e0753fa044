#pragma once

#include "engine/base/Vec2.h"
#include "engine/runtime/DrawList.h"

namespace engine {

struct LabelAtlasRegion;

/// The world corners (bottom-left, bottom-right, top-left, top-right) of a text run's raster of
/// pixelWidth x pixelHeight pixels drawn at scale pixels per point, placed in the run's content box
/// by its alignments. A run that is neither turned, skewed nor scaled lands on whole pixels of a
/// target whose design origin lies pixelOffset pixels right of and above its bottom-left corner, so
/// that each pixel shows one pixel of the raster, in every renderer alike.
void placeTextImage(const DrawText& run, int pixelWidth, int pixelHeight, float scale,
                    const Vec2& pixelOffset, Vec2 (&corners)[4]);

} // namespace engine

namespace engine {

/// The quad of a text run whose raster lies at region of a label page of pageWidth x pageHeight
/// pixels, placed as placeTextImage places it, in the run's colour (its texture left null: the
/// renderer's label texture).
DrawQuad textQuad(const DrawText& run, const LabelAtlasRegion& region, int pageWidth, int pageHeight,
                  float scale, const Vec2& pixelOffset);

} // namespace engine
