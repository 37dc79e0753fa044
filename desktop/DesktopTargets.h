#pragma once

#include <memory>
#include <string>

#include "desktop/DesktopOptions.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine {
class DrawList;
class InputSink;
struct Viewport;
} // namespace engine

/// The one place that picks what draws a desktop run, from the options' renderer (--renderer, or gl in
/// a window and software headless): the GL window or the software one, and for a headless screenshot
/// the EGL off-screen target or the software one. Where gl cannot have a GL context the run draws in
/// software, with one line saying so.
namespace DesktopTargets {

/// The run's window, titled title, of the options' --size or fitted to the display; sink hears its
/// input. Null, with a log line, when there is no display.
std::unique_ptr<engine::SdlWindow> openWindow(const DesktopOptions& options, const std::string& title,
                                              engine::InputSink& sink);
/// Draws list off-screen on a target of frame's size, as frame places it, and writes it to path as a
/// PNG. False when the target cannot be made or the file written.
[[nodiscard]] bool saveOffscreenFrame(const DesktopOptions& options, const engine::DrawList& list,
                                      const engine::Viewport& frame, const std::string& path);

} // namespace DesktopTargets
