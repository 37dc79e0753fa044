/*
 * Turns the browser's animation callbacks into frame calls with a time step in seconds, using
 * file-level state that start() fills before it registers the callback.
 */
#include "engine/backend/web/WebFrameLoop.h"

#include <cassert>
#include <emscripten/html5.h>

namespace engine {
namespace {

WebFrameLoop::Frame frameFunction;
float firstFrameDt = 0.0f;
double previousTimeMs = -1.0;

EM_BOOL onAnimationFrame(double timeMs, void*) {
    constexpr double kMsPerSecond = 1000.0;
    // Timestamps are in milliseconds, so 1000 then 1016 gives 0.016; a negative previous time
    // marks the first callback.
    const float dt =
        previousTimeMs < 0.0 ? firstFrameDt : static_cast<float>((timeMs - previousTimeMs) / kMsPerSecond);
    previousTimeMs = timeMs;
    frameFunction(dt);
    return EM_TRUE;
}

} // namespace

void WebFrameLoop::start(Frame frame, float firstDt) {
    assert(!frameFunction && "WebFrameLoop::start runs once");
    frameFunction = std::move(frame);
    firstFrameDt = firstDt;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

} // namespace engine
