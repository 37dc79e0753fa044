/*
 * Holds the OpenGL ES 2.0 entry points as a table of function pointers built from one macro list.
 * The list is expanded with a small macro that says what to do with each pair of pointer type and
 * name, so whatever is made from the list stays in step with it. Control starts with load, which
 * takes a lookup function and must succeed before a pointer is called, since the fields are null
 * until then. The prototypes switch has to be set before gl2.h is included, because the header
 * reads it while it is being parsed.
 */
#pragma once

// The renderer calls OpenGL ES 2.0 only through this table, never through linked symbols, so one
// build serves any host that can hand out entry points: EGL, an SDL window, a browser's WebGL.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

namespace engine {

/// Looks up a GL entry point by name; null when there is none.
using GlProcLoader = void* (*)(const char* name);

// Every entry point the renderer uses: X(type of the pointer, name without the gl prefix).
#define MINIGAMES_GL_FUNCTIONS(X)                                                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                   \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)

/// The OpenGL ES 2.0 entry points of one context (or of every context of one driver).
struct GlFunctions {
// Turns one entry of the list into a field that starts as null: X(PFNGLCLEARPROC, Clear) becomes
// PFNGLCLEARPROC Clear = nullptr; and is then called as gl.Clear(mask). The field drops the gl
// prefix, so the GL function behind it is glClear. The PFNGL types carry the calling convention
// and the argument types, so a wrong argument is still caught when compiling.
#define MINIGAMES_GL_FIELD(type, name) type name = nullptr;
    // To use one more GL function, add it to the list above and it gets its field here without
    // another edit. It then becomes a requirement too, as load fails when an entry point is
    // missing. An entry whose type belongs to another function would still compile here and then
    // call the driver with the wrong signature, so type and name have to match. A copy of the
    // struct copies plain pointers, so a caller can swap some of them in the copy without touching
    // the table it came from.
    MINIGAMES_GL_FUNCTIONS(MINIGAMES_GL_FIELD)
#undef MINIGAMES_GL_FIELD

    /// Fills the table through loader; false (the missing name logged) when an entry point is missing.
    [[nodiscard]] bool load(GlProcLoader loader);
};

} // namespace engine
