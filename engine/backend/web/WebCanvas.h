#pragma once

#include <memory>

#include "engine/backend/gles2/Gles2Renderer.h"

namespace engine {

class DrawList;

/// The page's portrait canvas: as large as fits the browser window at the design aspect (the rest of
/// the page is the letterbox), with a backing store in device pixels, its WebGL context and the
/// OpenGL ES 2.0 renderer on it. Keeps the Director's frame size equal to the canvas's pixel size as
/// the window changes, and the renderer's objects across a lost and restored context.
class WebCanvas {
public:
    /// The CSS selector of the canvas element the page provides.
    static constexpr const char* kSelector = "#canvas";

    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// depth and stencil: whether the context needs those buffers. False with a log line when the
    /// browser gives no WebGL or the renderer does not start there; then nothing is drawn.
    [[nodiscard]] bool open(bool depth, bool stencil);

    /// Sizes the canvas to the window and the Director's frame to the canvas (also on every resize).
    void fit();

    /// One frame: clears the canvas and draws list over it (nothing without a renderer).
    void drawFrame(const DrawList& list);

    /// The browser took the context away (the GPU was reset) or gave it back.
    void onContextLost();
    void onContextRestored();

    int getPixelWidth() const { return pixelWidth; }
    int getPixelHeight() const { return pixelHeight; }

private:
    int pixelWidth = 0;
    int pixelHeight = 0;
    std::unique_ptr<Gles2Renderer> renderer;
    bool contextLost = false;
};

} // namespace engine
