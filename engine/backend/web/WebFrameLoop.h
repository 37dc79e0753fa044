#pragma once

#include <functional>

namespace engine {

/// Runs one frame a display refresh on the browser's requestAnimationFrame. The frame is handed the
/// real time since the previous one (the frame loop counts a hitch above 0.1 s as one interval).
class WebFrameLoop {
public:
    using Frame = std::function<void(float dt)>;

    /// Starts the loop and returns at once; the browser calls frame from then on.
    /// The first frame gets firstDt (the animation interval). Call once.
    static void start(Frame frame, float firstDt);
};

} // namespace engine
