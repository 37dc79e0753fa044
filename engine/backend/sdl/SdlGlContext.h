#pragma once

#include <memory>
#include <string>

#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/backend/sdl/SdlWindowSurface.h"

struct SDL_Window;

namespace engine {

/// The GL context of an SDL window with the OpenGL ES 2.0 renderer on it: an OpenGL ES 2.0 context
/// where the driver offers one, a desktop OpenGL 2.1 context (which runs the same shaders) otherwise.
/// present() swaps the window's buffers.
class SdlGlContext : public SdlWindowSurface {
public:
    /// A context for window (made with SDL_WINDOW_OPENGL), current on this thread; null with the
    /// reason in error when neither kind of context can be made or the renderer does not start.
    static std::unique_ptr<SdlGlContext> create(SDL_Window* window, std::string& error);
    ~SdlGlContext() override;
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    void beginFrame(const Viewport& viewport) override;
    void draw(const DrawList& list) override;
    void present() override;
    int getMaxImageSide() const override { return renderer->getMaxTextureSide(); }
    void getDrawableSize(int& width, int& height) const override;
    [[nodiscard]] bool saveScreenshot(const std::string& path) const override;
    const RenderStats& getFrameStats() const override { return renderer->getFrameStats(); }

private:
    SdlGlContext(SDL_Window* sdlWindow, void* glContext) : window(sdlWindow), context(glContext) {}

    SDL_Window* window;
    void* context; // SDL_GLContext
    std::unique_ptr<Gles2Renderer> renderer;
    Size drawnSize; // of the frame begun last
};

} // namespace engine
