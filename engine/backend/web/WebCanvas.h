#pragma once

#include <memory>

#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/base/Size.h"
#include "engine/runtime/RenderTarget.h"
#include "engine/runtime/Viewport.h"

namespace engine {

class DrawList;

/// The page's canvas, in the stage the page gives it (the window within its safe area): the largest
/// box of the shape the running game was laid out for (the frame size) that fits the
/// stage, centred (the rest of the stage is the bars), with a backing store in device pixels, its
/// WebGL context and the OpenGL ES 2.0 renderer on it. Follows the window as it changes without
/// touching the layout, and keeps the renderer's objects across a lost and restored context.
class WebCanvas : public RenderTarget {
public:
    /// The CSS selectors of the canvas element the page provides and of the box it sits in.
    static constexpr const char* kSelector = "#canvas";
    static constexpr const char* kStageSelector = "#stage";

    WebCanvas();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Fits the canvas to frame, a frame size; depth and stencil: whether the context needs those
    /// buffers. False with a log line when the browser gives no WebGL or the renderer does not start
    /// there; then nothing is drawn.
    [[nodiscard]] bool open(const Size& frame, bool depth, bool stencil);

    /// The stage's size in device pixels (zero while the page hides it).
    Size getStagePixelSize() const;
    /// Sizes the canvas to the shape of frame, a frame size, within the stage (again on every resize).
    void fit(const Size& frame);
    /// The window changed size: the canvas fits the stage again.
    void onResize();

    /// A frame on the canvas, the frame's viewport stretched over it (nothing without a renderer).
    void beginFrame(const Viewport& frame) override;
    void draw(const DrawList& list) override;
    void present() override;

    /// The browser took the context away (the GPU was reset) or gave it back.
    void onContextLost();
    void onContextRestored();

    /// The renderer's largest image side (Gles2Renderer::getMaxTextureSide), 0 without a renderer.
    int getMaxImageSide() const override { return renderer ? renderer->getMaxTextureSide() : 0; }
    int getPixelWidth() const { return pixelWidth; }
    int getPixelHeight() const { return pixelHeight; }

private:
    int pixelWidth = 0;
    int pixelHeight = 0;
    Size frameShape;
    std::unique_ptr<Gles2Renderer> renderer;
    bool contextLost = false;
    bool drawing = false; // within a frame begun with a renderer
};

} // namespace engine
