/*
 * Sizing goes through fit(), which resizes the element in script, reads the size back and hands it
 * to the Director; it runs at open and again from the window's resize callback. open() then
 * creates the context, makes it current, loads the GL functions and builds the renderer, each step
 * needing the one before. The browser callbacks hold the object as a raw pointer, so it must
 * outlive them and stay at its address. While the context is lost or no renderer exists, frames
 * are skipped.
 */
#include "engine/backend/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

// The largest design-aspect box that fits the window, in CSS pixels, with a pixel height that is a
// multiple of 16 so that the width is exactly 9/16 of it and the visible width stays 720 points.
EM_JS(void, fitCanvasToWindow, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var ratio = window.devicePixelRatio || 1;
    var cssHeight = Math.min(window.innerHeight, window.innerWidth * 16 / 9);
    var pixelHeight = Math.max(16, Math.floor(cssHeight * ratio / 16) * 16);
    var pixelWidth = pixelHeight * 9 / 16;
    canvas.width = pixelWidth;
    canvas.height = pixelHeight;
    canvas.style.width = (pixelWidth / ratio) + "px";
    canvas.style.height = (pixelHeight / ratio) + "px";
});

void* webGlProcAddress(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

EM_BOOL onWindowResize(int, const EmscriptenUiEvent*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->fit();
    return EM_FALSE;
}

EM_BOOL handleContextLost(int, const void*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->onContextLost();
    return EM_TRUE; // asks the browser to restore it
}

EM_BOOL handleContextRestored(int, const void*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->onContextRestored();
    return EM_FALSE;
}

} // namespace

WebCanvas::WebCanvas() = default;
WebCanvas::~WebCanvas() = default;

bool WebCanvas::open(bool depth, bool stencil) {
    fit();
    // Registered before the context is tried, so the Director's frame size follows the window even
    // when open() returns false.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onWindowResize);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = depth ? EM_TRUE : EM_FALSE;
    attributes.stencil = stencil ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    // A valid handle is positive; zero or a negative value is an error code, which the log line
    // prints.
    if (context <= 0) {
        logf(kLogWebNoWebGL, "this browser gives no WebGL context (%d); nothing will be drawn",
             static_cast<int>(context));
        return false;
    }
    // GL calls act on the current context, so this has to come before the renderer is created on
    // it.
    emscripten_webgl_make_context_current(context);
    emscripten_set_webglcontextlost_callback(kSelector, this, EM_FALSE, handleContextLost);
    emscripten_set_webglcontextrestored_callback(kSelector, this, EM_FALSE, handleContextRestored);
    GlFunctions gl;
    if (!gl.load(webGlProcAddress)) {
        logf(kLogWebNoWebGL, "WebGL lacks an OpenGL ES 2.0 entry point; nothing will be drawn");
        return false;
    }
    renderer = Gles2Renderer::create(gl);
    return renderer != nullptr;
}

void WebCanvas::fit() {
    fitCanvasToWindow(kSelector);
    // Reads back what the script set. A window of 1000 by 810 CSS pixels at device ratio 1 gives a
    // height of 810, rounded down to 800, and a width of 450.
    emscripten_get_canvas_element_size(kSelector, &pixelWidth, &pixelHeight);
    Director::getInstance()->setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
}

void WebCanvas::drawFrame(const DrawList& list) {
    if (!renderer || contextLost) {
        return;
    }
    const float scale = Director::getInstance()->getFrameScale();
    renderer->beginFrame(Gles2Viewport{pixelWidth, pixelHeight, 0.0f, 0.0f, scale});
    renderer->draw(list);
    renderer->endFrame();
}

void WebCanvas::onContextLost() {
    // Stops drawFrame() until the restored event arrives. The renderer object itself is kept,
    // because onContextRestored() restarts that same one.
    contextLost = true;
    if (renderer) {
        renderer->forgetContext();
    }
}

void WebCanvas::onContextRestored() {
    contextLost = false;
    // On failure the renderer is dropped, and drawFrame() then draws nothing until open() creates
    // another.
    if (renderer && !renderer->restoreContext()) {
        logf(kLogWebContext, "the renderer did not start on the restored WebGL context");
        renderer.reset();
    }
}

} // namespace engine
