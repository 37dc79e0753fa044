#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

// Rows of RGBA32 pixels (little-endian: red in the lowest byte) laid over a target row with the
// integer arithmetic of the SDL software blitter that SDL_RenderCopy takes for the same copy, so
// that they write the same bytes; on x86 four pixels at a time.

/// A blended copy without mods, SDL's per-pixel alpha blitter: transparent pixels leave the
/// target, opaque ones replace it, the others are mixed with a shift by 8 for the division by 255.
void blendRow(const uint8_t* source, uint8_t* target, int width);
/// A copy with a colour or alpha mod, SDL's generic blitter: every channel modulated, divided by
/// 255, and, blending, premultiplied by the alpha and laid over the target.
void modulateRow(const uint8_t* source, uint8_t* target, int width, const Color4B& color, bool blend);

} // namespace engine
