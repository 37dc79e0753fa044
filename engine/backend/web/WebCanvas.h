#pragma once

namespace engine {

/// The page's portrait canvas: as large as fits the browser window at the design aspect (the rest of
/// the page is the letterbox), with a backing store in device pixels, and its WebGL context. Keeps
/// the Director's frame size equal to the canvas's pixel size as the window changes.
class WebCanvas {
public:
    /// The CSS selector of the canvas element the page provides.
    static constexpr const char* kSelector = "#canvas";

    /// depth and stencil: whether the context needs those buffers. False with a log line when the
    /// browser gives no WebGL.
    [[nodiscard]] bool open(bool depth, bool stencil);

    /// Clears the drawing buffer for the next frame.
    void beginFrame();

    /// Sizes the canvas to the window and the Director's frame to the canvas (also on every resize).
    void fit();

    int getPixelWidth() const { return pixelWidth; }
    int getPixelHeight() const { return pixelHeight; }

private:
    int pixelWidth = 0;
    int pixelHeight = 0;
};

} // namespace engine
