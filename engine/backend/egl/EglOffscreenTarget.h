#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/egl/EglContext.h"
#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/runtime/RenderTarget.h"

namespace engine {

class DrawList;

/// A frame drawn by the OpenGL ES 2.0 renderer into an EGL pbuffer: the GPU path of headless runs,
/// with no display server.
class EglOffscreenTarget : public RenderTarget {
public:
    /// A width x height pixel target, or null (logged) when no GL context can be made. A test or a
    /// benchmark may hand the renderer the driver's entry points through wrap (which counts what
    /// the driver does, say).
    static std::unique_ptr<EglOffscreenTarget> create(int width, int height,
                                                      GlFunctions (*wrap)(const GlFunctions&) = nullptr);
    ~EglOffscreenTarget() override;
    EglOffscreenTarget(const EglOffscreenTarget&) = delete;
    EglOffscreenTarget& operator=(const EglOffscreenTarget&) = delete;

    /// A frame at frame's scale and offset, on this target's pixels.
    void beginFrame(const Viewport& frame) override;
    void draw(const DrawList& list) override;
    void present() override;
    int getMaxImageSide() const override { return renderer->getMaxTextureSide(); }
    /// Draws list as one frame with the given pixels per point, design point (0, 0) offset pixels
    /// from the bottom-left corner.
    void renderFrame(const DrawList& list, float scale, const Vec2& offset = Vec2::ZERO) {
        drawFrame(list, {getSize(), scale, offset});
    }
    /// The frame as straight RGBA, rows from the top.
    void readPixels(std::vector<uint8_t>& rgba) const;
    /// Writes the frame as an RGB PNG; false (logged) when it cannot be written.
    [[nodiscard]] bool saveScreenshot(const std::string& path) const;

    Gles2Renderer& getRenderer() { return *renderer; }
    EglContext& getContext() { return *context; }
    int getWidth() const { return context->getWidth(); }
    int getHeight() const { return context->getHeight(); }
    Size getSize() const { return {static_cast<float>(getWidth()), static_cast<float>(getHeight())}; }

private:
    EglOffscreenTarget(std::unique_ptr<EglContext> ownedContext, std::unique_ptr<Gles2Renderer> ownedRenderer)
        : context(std::move(ownedContext)), renderer(std::move(ownedRenderer)) {}

    std::unique_ptr<EglContext> context;
    std::unique_ptr<Gles2Renderer> renderer;
};

} // namespace engine
