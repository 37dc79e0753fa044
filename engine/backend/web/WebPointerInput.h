#pragma once

namespace engine {

/// Pointer events on the page's canvas (the mouse, a pen, and each finger of a touch screen) become
/// the engine's touches in design points, queued for the next frame. Each pointer that is down holds
/// the lowest free touch id, so the first finger is touch 0 as on a phone.
class WebPointerInput {
public:
    /// Listens on the canvas the selector names. Mouse buttons other than the main one are ignored.
    static void attach(const char* canvasSelector);
};

} // namespace engine
