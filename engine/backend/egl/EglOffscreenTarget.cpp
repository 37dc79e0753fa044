/*
 * Ties an EGL pbuffer context to an OpenGL ES 2.0 renderer so that frames can be drawn and read
 * back with no window. The factory makes the context first, loads the entry points through it and
 * builds the renderer last, giving null at the first step that fails. A frame then runs through
 * beginFrame, draw and present, after which its pixels can be copied out or saved.
 */
#include "engine/backend/egl/EglOffscreenTarget.h"

#include "engine/backend/sdl/PngWriter.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<EglOffscreenTarget> EglOffscreenTarget::create(int width, int height,
                                                               GlFunctions (*wrap)(const GlFunctions&)) {
    std::unique_ptr<EglContext> context = EglContext::createPbuffer(width, height);
    if (!context) {
        return nullptr;
    }
    GlFunctions gl;
    if (!gl.load(&EglContext::procAddress)) {
        warnLine("egl", kLogEglEntryPoints, "the EGL context lacks OpenGL ES 2.0 entry points");
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer = Gles2Renderer::create(wrap ? wrap(gl) : gl);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<EglOffscreenTarget>(
        new EglOffscreenTarget(std::move(context), std::move(renderer)));
}

EglOffscreenTarget::~EglOffscreenTarget() {
    // The renderer deletes its GL objects in its own context (it goes before the context does).
    if (!context->makeCurrent()) {
        // Names from a context that cannot be made current must not be deleted through another
        // one, so the renderer drops them with no GL call.
        renderer->forgetContext();
    }
}

void EglOffscreenTarget::beginFrame(const Viewport& frame) {
    renderer->beginFrame(frame.on(getSize()));
}

void EglOffscreenTarget::draw(const DrawList& list) {
    renderer->draw(list);
}

void EglOffscreenTarget::present() {
    renderer->endFrame();
}

void EglOffscreenTarget::readPixels(std::vector<uint8_t>& rgba) const {
    renderer->readPixels(rgba);
}

bool EglOffscreenTarget::saveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    renderer->readPixels(rgba);
    return PngWriter::writeRgbaAsRgb(path, getWidth(), getHeight(), rgba.data());
}

} // namespace engine
