#pragma once

#include <memory>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlWindowSurface.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// SDL's renderer on a window, drawing with an SdlRenderer: the window's software drawing, or SDL's
/// accelerated renderer where there is one.
class SdlWindowRenderer : public SdlWindowSurface {
public:
    /// SDL's renderer for window: accelerated with vsync when asked and there is one (else software,
    /// with one log line), software otherwise. Null, logged, when SDL makes none.
    static std::unique_ptr<SdlWindowRenderer> create(SDL_Window* window, bool accelerated);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(const SdlWindowRenderer&) = delete;
    SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

    void beginFrame(const Viewport& viewport) override;
    void draw(const DrawList& list) override;
    void present() override;
    void getDrawableSize(int& width, int& height) const override;
    [[nodiscard]] bool saveScreenshot(const std::string& path) const override;
    const RenderStats& getFrameStats() const override { return renderer->getFrameStats(); }

private:
    explicit SdlWindowRenderer(SDL_Renderer* sdlRenderer);

    SDL_Renderer* sdlRenderer;
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace engine
