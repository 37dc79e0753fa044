#pragma once

#include "engine/runtime/Viewport.h"

namespace engine {

class DrawList;

/// Where frames are drawn: a window, a page's canvas, a phone's surface, an image in memory. The
/// frame loop hands every target the same thing, the screen the view is laid out for (the
/// Director's frame viewport), and the target maps it onto its own pixels: a target of the frame's
/// size draws it as it is (an image or a surface of another size keeps the frame's scale and
/// offset), a window or a canvas fits it in.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    /// Starts a frame, cleared to black, with frame placing the design area on the screen.
    virtual void beginFrame(const Viewport& frame) = 0;
    /// Draws list over what the frame holds; may be called more than once a frame.
    virtual void draw(const DrawList& list) = 0;
    /// Ends the frame and shows it where there is something to show it on.
    virtual void present() = 0;
    /// The largest side of an image the target's renderer holds, in pixels; 0 when it takes any.
    virtual int getMaxImageSide() const { return 0; }

    /// One whole frame: list drawn with frame, and presented.
    void drawFrame(const DrawList& list, const Viewport& frame) {
        beginFrame(frame);
        draw(list);
        present();
    }
};

} // namespace engine
