/*
 * Passes frames through to the renderer, placing each viewport on the surface size stored last.
 */
#include "engine/backend/gles2/Gles2Surface.h"

namespace engine {

void Gles2Surface::setSize(int surfaceWidth, int surfaceHeight) {
    width = surfaceWidth;
    height = surfaceHeight;
}

void Gles2Surface::beginFrame(const Viewport& frame) {
    // Size is read only here, so setSize() must come first; mid-frame changes wait for the next
    // frame.
    renderer.beginFrame(frame.on({static_cast<float>(width), static_cast<float>(height)}));
}

void Gles2Surface::draw(const DrawList& list) {
    renderer.draw(list);
}

void Gles2Surface::present() {
    renderer.endFrame();
}

} // namespace engine
