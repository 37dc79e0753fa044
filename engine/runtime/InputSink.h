#pragma once

#include "engine/base/Vec2.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/Viewport.h"

namespace engine {

/// Where a backend hands what the platform reports: the screen's size and the touches on it. The
/// Director is the one sink; a backend is given it, so that it needs nothing above the services.
class InputSink {
public:
    /// The screen (the frame the view is laid out in) is width x height pixels, finite and positive.
    virtual void setFrameSize(float width, float height) = 0;
    /// Where the design area lies on the screen: turns a screen pixel into design points.
    virtual Viewport getFrameViewport() const = 0;
    /// Queues a touch in design points for the next frame. Safe from any thread.
    virtual void queueTouch(TouchPhase phase, int id, const Vec2& designPoint) = 0;

protected:
    ~InputSink() = default;
};

} // namespace engine
