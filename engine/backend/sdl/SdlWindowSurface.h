#pragma once

#include <string>

#include "engine/runtime/RenderStats.h"
#include "engine/runtime/RenderTarget.h"

namespace engine {

/// What an SdlWindow draws on: its GL context with the OpenGL ES 2.0 renderer (SdlGlContext), or SDL's
/// renderer on the window (SdlWindowRenderer). The viewport of beginFrame places the design area on
/// the drawable, whose size is its target; present() shows the frame.
class SdlWindowSurface : public RenderTarget {
public:
    /// The drawable's size in pixels now.
    virtual void getDrawableSize(int& width, int& height) const = 0;
    /// Writes the frame drawn so far as an RGB PNG; false (logged) when it cannot be read or written.
    [[nodiscard]] virtual bool saveScreenshot(const std::string& path) const = 0;
    /// What the frame drawn last cost.
    virtual const RenderStats& getFrameStats() const = 0;
};

} // namespace engine
