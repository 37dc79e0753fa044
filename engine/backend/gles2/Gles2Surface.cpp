#include "engine/backend/gles2/Gles2Surface.h"

namespace engine {

void Gles2Surface::setSize(int surfaceWidth, int surfaceHeight) {
    width = surfaceWidth;
    height = surfaceHeight;
}

void Gles2Surface::beginFrame(const Viewport& frame) {
    renderer.beginFrame(Gles2Viewport{width, height, frame.offset.x, frame.offset.y, frame.scale});
}

void Gles2Surface::draw(const DrawList& list) {
    renderer.draw(list);
}

void Gles2Surface::present() {
    renderer.endFrame();
}

} // namespace engine
