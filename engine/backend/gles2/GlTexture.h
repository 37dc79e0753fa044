#pragma once

#include <cstdint>

#include "engine/backend/gles2/GlFunctions.h"

namespace engine {

/// A new texture of width x height premultiplied RGBA pixels (rows from the top), filtered linearly
/// and clamped at the edges (which any size needs on OpenGL ES 2.0); 0 when GL refuses it.
GLuint createGlTexture(const GlFunctions& gl, int width, int height, const uint8_t* pixels);

} // namespace engine
