#pragma once

#include "engine/backend/gles2/Gles2Renderer.h"
#include "engine/runtime/RenderTarget.h"

namespace engine {

/// The surface a host's GL context draws on (its default framebuffer), as a render target: the frame
/// drawn as it is placed, at the surface's size, by a renderer on that context. The host shows what
/// was drawn (a swap) after present().
class Gles2Surface : public RenderTarget {
public:
    /// renderer must outlive the surface.
    explicit Gles2Surface(Gles2Renderer& drawing) : renderer(drawing) {}

    /// The surface's size in pixels.
    void setSize(int width, int height);

    void beginFrame(const Viewport& frame) override;
    void draw(const DrawList& list) override;
    void present() override;
    int getMaxImageSide() const override { return renderer.getMaxTextureSide(); }

private:
    Gles2Renderer& renderer;
    int width = 0;
    int height = 0;
};

} // namespace engine
