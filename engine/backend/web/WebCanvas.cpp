/*
 * Shapes the page's canvas to the frame, opens a WebGL context on it and passes frames to the
 * Gles2Renderer made there. beginFrame() decides whether a frame is drawn at all, and draw() and
 * present() follow that decision, so frames are skipped while there is no renderer or the context
 * is lost. Browser events reach the object through plain callbacks that carry its address, so it
 * must not move while they are registered.
 */
#include "engine/backend/web/WebCanvas.h"

#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The stage's size in device pixels, written to size[0] and size[1].
EM_JS(void, stagePixelSize, (const char* selector, float* size), {
    var stage = document.querySelector(UTF8ToString(selector));
    var ratio = window.devicePixelRatio || 1;
    HEAPF32[size >> 2] = stage ? stage.clientWidth * ratio : 0;
    HEAPF32[(size >> 2) + 1] = stage ? stage.clientHeight * ratio : 0;
});

// The largest box of the frame's shape that fits the stage, in CSS pixels, and its backing store in
// device pixels.
EM_JS(void, fitCanvasToStage,
      (const char* selector, const char* stageSelector, float frameWidth, float frameHeight), {
          var canvas = document.querySelector(UTF8ToString(selector));
          var stage = document.querySelector(UTF8ToString(stageSelector));
          var ratio = window.devicePixelRatio || 1;
          var width = stage ? stage.clientWidth : window.innerWidth;
          var height = stage ? stage.clientHeight : window.innerHeight;
          var aspect = frameWidth / frameHeight;
          var cssWidth = Math.min(width, height * aspect);
          var cssHeight = Math.min(height, width / aspect);
          canvas.width = Math.max(1, Math.round(cssWidth * ratio));
          canvas.height = Math.max(1, Math.round(cssHeight * ratio));
          canvas.style.width = cssWidth + "px";
          canvas.style.height = cssHeight + "px";
      });

void* webGlProcAddress(const char* name) {
    return emscripten_webgl_get_proc_address(name);
}

// Returning false leaves the event to the browser's normal handling.
EM_BOOL onWindowResize(int, const EmscriptenUiEvent*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->onResize();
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

// The steps depend on each other: the context must be current before its functions are loaded, and
// the renderer needs those functions. On false there is no renderer, and later frames are skipped.
bool WebCanvas::open(const Size& frame, bool depth, bool stencil) {
    fit(frame);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onWindowResize);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = depth ? EM_TRUE : EM_FALSE;
    attributes.stencil = stencil ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    // WebGL 1 is the version that corresponds to OpenGL ES 2.0.
    attributes.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &attributes);
    // Emscripten reports failure as zero or a negative result code, which the log line shows.
    if (context <= 0) {
        logf(kLogWebNoWebGL, "this browser gives no WebGL context (%d); nothing will be drawn",
             static_cast<int>(context));
        return false;
    }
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

Size WebCanvas::getStagePixelSize() const {
    float size[2] = {0, 0};
    stagePixelSize(kStageSelector, size);
    // Rounded down to whole pixels that fit the stage: 411 CSS pixels at a ratio of 2.625 are
    // 1078.875, which gives 1078.
    return {std::floor(size[0]), std::floor(size[1])};
}

// Keeps the shape so that a resize can repeat the fit. A 1080 x 1920 frame on a 1000 x 800 stage
// with a pixel ratio of 2 gets a box of 450 x 800 CSS pixels and a backing store of 900 x 1600.
// The frame's height must not be zero, as the aspect divides by it.
void WebCanvas::fit(const Size& frame) {
    frameShape = frame;
    fitCanvasToStage(kSelector, kStageSelector, frame.width, frame.height);
    // Read back from the canvas, because the page side rounds the size and keeps it at 1 or more;
    // beginFrame() scales by these values.
    emscripten_get_canvas_element_size(kSelector, &pixelWidth, &pixelHeight);
}

void WebCanvas::onResize() {
    fit(frameShape);
}

void WebCanvas::beginFrame(const Viewport& frame) {
    // Decided once per frame, so a draw() never reaches the renderer without its beginFrame().
    drawing = renderer && !contextLost;
    if (!drawing) {
        return;
    }
    // The frame fills the canvas, whatever its size in pixels now; the view sits in it as the
    // frame places it (between bars only beyond the widths the layout keeps).
    const float canvasPerFramePixel = static_cast<float>(pixelHeight) / frame.target.height;
    // The scale comes from the heights alone, since the canvas has the frame's shape apart from
    // rounding: a canvas 1600 pixels high showing a frame 1920 high gives about 0.83.
    renderer->beginFrame(frame.placedOn({static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)},
                                        canvasPerFramePixel));
}

void WebCanvas::draw(const DrawList& list) {
    if (drawing) {
        renderer->draw(list);
    }
}

void WebCanvas::present() {
    if (drawing) {
        renderer->endFrame();
        // A second present(), or a draw() after this one, does nothing until the next
        // beginFrame().
        drawing = false;
    }
}

void WebCanvas::onContextLost() {
    // Set even without a renderer, and keeps beginFrame() from drawing until the browser restores
    // the context.
    contextLost = true;
    if (renderer) {
        // The GL objects went with the context, so the renderer is told before it could use them
        // again.
        renderer->forgetContext();
    }
}

void WebCanvas::onContextRestored() {
    contextLost = false;
    // A restored context starts empty, so the renderer has to set itself up again before the next
    // frame.
    if (renderer && !renderer->restoreContext()) {
        logf(kLogWebContext, "the renderer did not start on the restored WebGL context");
        // With the renderer gone, beginFrame() skips every later frame instead of drawing with one
        // that did not start.
        renderer.reset();
    }
}

} // namespace engine
