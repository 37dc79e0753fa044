/*
 * Makes an OpenGL context for an SDL window and passes frames on to a Gles2Renderer. create tries
 * the entries of kKinds in order and returns the first one whose context, entry points and
 * renderer all succeed. A frame runs through beginFrame, draw and present; the size noted in
 * beginFrame is the one saveScreenshot gives to the image it writes.
 */
#include "engine/backend/sdl/SdlGlContext.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/PngWriter.h"

namespace engine {
namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
};
// OpenGL ES 2.0 first; desktop OpenGL 2.1 runs the same shaders.
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 2, 0}, {0, 2, 1}};

void* glProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

} // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::create(SDL_Window* window, std::string& error) {
    for (const ContextKind& kind : kKinds) {
        // SDL reads these attributes when it creates the context, so they come first; setting all
        // three each round keeps the values of a failed kind from carrying over.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            continue;
        }
        // Owns the context from here on, so that a continue below deletes it before the next kind
        // is tried.
        std::unique_ptr<SdlGlContext> created(new SdlGlContext(window, context));
        SDL_GL_SetSwapInterval(1);
        GlFunctions gl;
        if (!gl.load(&glProcAddress)) {
            error = "the GL context lacks OpenGL ES 2.0 entry points";
            continue;
        }
        created->renderer = Gles2Renderer::create(gl);
        if (!created->renderer) {
            error = "the renderer's shaders do not build";
            continue;
        }
        return created;
    }
    return nullptr;
}

SdlGlContext::~SdlGlContext() {
    if (renderer) {
        // GL calls act on the current context, so this one is made current before the renderer
        // goes, and is deleted only afterwards.
        SDL_GL_MakeCurrent(window, context);
        renderer.reset();
    }
    SDL_GL_DeleteContext(context);
}

void SdlGlContext::beginFrame(const Viewport& viewport) {
    drawnSize = viewport.target;
    renderer->beginFrame(viewport);
}

void SdlGlContext::draw(const DrawList& list) {
    renderer->draw(list);
}

void SdlGlContext::present() {
    renderer->endFrame();
    SDL_GL_SwapWindow(window);
}

bool SdlGlContext::saveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    renderer->readPixels(rgba);
    return PngWriter::writeRgbaAsRgb(path, static_cast<int>(drawnSize.width),
                                     static_cast<int>(drawnSize.height), rgba.data());
}

void SdlGlContext::getDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

} // namespace engine
