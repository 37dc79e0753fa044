#pragma once

#include "engine/base/Vec2.h"

namespace engine {

struct DrawText;

/// The world corners (bottom-left, bottom-right, top-left, top-right) of a text run's raster of
/// width x height points, placed in the run's content box by its alignments.
void placeTextImage(const DrawText& run, float width, float height, Vec2 (&corners)[4]);

} // namespace engine
