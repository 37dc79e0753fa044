/*
 * Makes one GL texture with its sampling state and reports failure through the GL error queue,
 * leaving the new texture bound to GL_TEXTURE_2D for the caller.
 */
#include "engine/backend/gles2/GlTexture.h"

namespace engine {

GLuint createGlTexture(const GlFunctions& gl, int width, int height, const uint8_t* pixels, GLenum format) {
    // Older errors are cleared first, or the check after TexImage2D would blame them on this
    // texture.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                  pixels);
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

} // namespace engine
