#pragma once

namespace engine {

class InputSink;

/// Pointer events on the page's canvas (the mouse, a pen, and each finger of a touch screen) become
/// the engine's touches in design points, queued in the sink for its next frame. Each pointer that is down
/// holds the lowest free touch id, so the first finger is touch 0 as on a phone.
class WebPointerInput {
public:
    /// Listens on the canvas the selector names, for sink (which must live as long as the page).
    /// Mouse buttons other than the main one are ignored.
    static void attach(const char* canvasSelector, InputSink& sink);
};

} // namespace engine
