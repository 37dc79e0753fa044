#pragma once

#include <memory>
#include <string>

#include "desktop/AdOverlay.h"
#include "desktop/DesktopOptions.h"
#include "engine/backend/sdl/SdlWindow.h"

class DesktopHost;

/// The windowed run of the desktop host: one SDL window showing the game at the animation interval,
/// the mouse as the finger, Esc as the back key, minimising or leaving the window as the app going to
/// the background, and the advertisement overlay for call-out 1.
class DesktopWindow : private engine::SdlWindow::Handler {
public:
    /// Opens the window (of --size, or fitted to the display) before the game exists, so the game lays
    /// itself out for the window's real size: options' screen size becomes the window's drawable size.
    /// Installs the SDL2_mixer audio player (without an audio device the null one stays, with one log
    /// line). Null, with a message on standard error, when no window can be opened.
    static std::unique_ptr<DesktopWindow> open(DesktopOptions& options);

    /// Runs frames until the window closes, Esc is pressed that neither the overlay nor a dialog of
    /// the game takes, or --frames frames have run; then writes --screenshot from the last frame.
    /// The exit status.
    int run(DesktopHost& host);

    /// A host call-out from the game: 1 (show an advertisement) brings up the overlay.
    void onCallOut(int id);

private:
    explicit DesktopWindow(std::unique_ptr<engine::SdlWindow> window) : window(std::move(window)) {}

    void onTouch(engine::TouchPhase phase, int id, const engine::Vec2& designPoint) override;
    void onBack() override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override { quit = true; }
    void drawFrame();

    std::unique_ptr<engine::SdlWindow> window;
    AdOverlay overlay;
    DesktopHost* host = nullptr;
    bool quit = false;
};
