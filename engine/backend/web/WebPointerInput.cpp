#include "engine/backend/web/WebPointerInput.h"

#include <emscripten/emscripten.h>

#include "engine/runtime/InputSink.h"

namespace engine {
namespace {

// Phases as the page sends them: 0 down, 1 move, 2 up, 3 cancel.
constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                  TouchPhase::Cancelled};

InputSink* pointerSink = nullptr;

EM_JS(void, listenForPointers, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    canvas.style.touchAction = "none";
    var touchIds = new Map();
    function send(event, phase) {
        var id = touchIds.get(event.pointerId);
        if (phase == 0) {
            if (id != undefined || (event.pointerType == "mouse" && event.button != 0)) {
                return;
            }
            var used = new Set(touchIds.values());
            for (id = 0; used.has(id); ++id) {
            }
            touchIds.set(event.pointerId, id);
            canvas.setPointerCapture(event.pointerId);
        } else if (id == undefined) {
            return;
        } else if (phase >= 2) {
            touchIds.delete(event.pointerId);
        }
        // Shares of the canvas's box: the canvas follows the window, the layout keeps its frame.
        var box = canvas.getBoundingClientRect();
        _minigames_web_pointer(phase, id, (event.clientX - box.left) / box.width,
                               (event.clientY - box.top) / box.height);
        event.preventDefault();
    }
    canvas.addEventListener(
        "pointerdown", function(event) { send(event, 0); });
    canvas.addEventListener(
        "pointermove", function(event) { send(event, 1); });
    canvas.addEventListener(
        "pointerup", function(event) { send(event, 2); });
    canvas.addEventListener(
        "pointercancel", function(event) { send(event, 3); });
    canvas.addEventListener(
        "contextmenu", function(event) { event.preventDefault(); });
    // A finger's press is handled once, as the pointer events above: no mouse events and no click
    // follow it (they would land on whatever the press opened, the advertisement's stand-in).
    canvas.addEventListener("touchend", function(event) { event.preventDefault(); }, {passive : false});
});

} // namespace

void WebPointerInput::attach(const char* canvasSelector, InputSink& sink) {
    pointerSink = &sink;
    listenForPointers(canvasSelector);
}

} // namespace engine

/// x and y: the pointer as shares of the canvas's width and height from its top left.
extern "C" EMSCRIPTEN_KEEPALIVE void minigames_web_pointer(int phase, int id, float x, float y) {
    if (phase < 0 || phase > 3 || !engine::pointerSink) {
        return;
    }
    const engine::Viewport frame = engine::pointerSink->getFrameViewport();
    engine::pointerSink->queueTouch(
        engine::kPhases[phase], id,
        frame.toDesign(engine::Vec2(x * frame.target.width, y * frame.target.height)));
}
