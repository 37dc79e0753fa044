/*
 * Turns the renderer choice in the options into a concrete window or off-screen target, keeping
 * nothing between calls.
 */
#include "desktop/DesktopTargets.h"

#include <cmath>
#include <cstdio>

#include "engine/backend/egl/EglOffscreenTarget.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/runtime/InputSink.h"
#include "engine/runtime/Viewport.h"

namespace DesktopTargets {

std::unique_ptr<engine::SdlWindow> openWindow(const DesktopOptions& options, const std::string& title,
                                              engine::InputSink& sink) {
    const auto drawing = options.rendererOrDefault() == RendererChoice::Gl ? engine::SdlWindow::Drawing::Gl
                                                                           : engine::SdlWindow::Drawing::Sdl;
    // Without --size, zeros are passed instead of the 720x1280 defaults, which leaves the window
    // to fit itself to the display.
    return options.sizeGiven
               ? engine::SdlWindow::open(title, sink, options.screenWidth, options.screenHeight, drawing)
               : engine::SdlWindow::open(title, sink, 0, 0, drawing);
}

bool saveOffscreenFrame(const DesktopOptions& options, const engine::DrawList& list,
                        const engine::Viewport& frame, const std::string& path) {
    if (options.rendererOrDefault() == RendererChoice::Gl) {
        // Rounds to whole pixels, where a plain cast would turn 719.6 into 719.
        const auto width = static_cast<int>(std::lround(frame.target.width));
        const auto height = static_cast<int>(std::lround(frame.target.height));
        // Only a failed create falls through to software; once the target exists, a failed save is
        // returned as it is.
        if (auto target = engine::EglOffscreenTarget::create(width, height)) {
            target->drawFrame(list, frame);
            return target->saveScreenshot(path);
        }
        // Goes to standard error because the tree dump or call-outs may be using standard output.
        std::fprintf(stderr, "minigames: no GL context, the screenshot is drawn in software\n");
    }
    return engine::SdlOffscreenTarget::saveFrame(list, frame, path);
}

} // namespace DesktopTargets
