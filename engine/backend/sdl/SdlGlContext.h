#pragma once

#include <memory>
#include <string>

#include "engine/backend/gles2/Gles2Renderer.h"

struct SDL_Window;

namespace engine {

/// The GL context of an SDL window with the OpenGL ES 2.0 renderer on it: an OpenGL ES 2.0 context
/// where the driver offers one, a desktop OpenGL 2.1 context (which runs the same shaders) otherwise.
class SdlGlContext {
public:
    /// A context for window (made with SDL_WINDOW_OPENGL), current on this thread; null with the
    /// reason in error when neither kind of context can be made or the renderer does not start.
    static std::unique_ptr<SdlGlContext> create(SDL_Window* window, std::string& error);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    Gles2Renderer& getRenderer() { return *renderer; }
    /// Shows the frame drawn last.
    void swap();
    /// The drawable size in pixels.
    void getDrawableSize(int& width, int& height) const;

private:
    SdlGlContext(SDL_Window* sdlWindow, void* glContext) : window(sdlWindow), context(glContext) {}

    SDL_Window* window;
    void* context; // SDL_GLContext
    std::unique_ptr<Gles2Renderer> renderer;
};

} // namespace engine
