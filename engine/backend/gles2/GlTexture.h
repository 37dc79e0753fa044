#pragma once

#include <cstdint>

#include "engine/backend/gles2/GlFunctions.h"

namespace engine {

/// A new texture of width x height pixels (rows from the top; null leaves them undefined) in format
/// (premultiplied GL_RGBA, or GL_LUMINANCE_ALPHA), filtered linearly and clamped at the edges (which
/// any size needs on OpenGL ES 2.0); 0 when GL refuses it.
GLuint createGlTexture(const GlFunctions& gl, int width, int height, const uint8_t* pixels,
                       GLenum format = GL_RGBA);

} // namespace engine
