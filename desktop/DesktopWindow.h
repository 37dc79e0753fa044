#pragma once

#include <memory>
#include <string>

#include "desktop/AdOverlay.h"
#include "desktop/DesktopOptions.h"
#include "engine/backend/sdl/SdlWindow.h"

class DesktopHost;

/// The windowed run of the desktop host: one SDL window showing the picker or a game, stepped by the clock,
/// the mouse as the finger, Esc as the back key, the keys of the session (arrows, Enter,
/// Space, M) and F11 for full screen, minimising or leaving the window as the app going to the
/// background, and the advertisement overlay for call-out 1.
class DesktopWindow : public engine::RenderTarget, private engine::SdlWindow::Handler {
public:
    /// Opens the window (of --size, or fitted to the display) before the game exists, so the game lays
    /// itself out for the window's real size: options' screen size becomes the window's drawable size.
    /// Installs the SDL2_mixer audio player (without an audio device the null one stays, with one log
    /// line). Null, with a message on standard error, when no window can be opened.
    static std::unique_ptr<DesktopWindow> open(DesktopOptions& options);

    /// Runs the host's loop, paced by the clock in steps of the options' dt and drawn into this
    /// window, until the window closes, the player confirms quitting on the picker, or --frames
    /// steps have run; then writes --screenshot from the last frame. The exit status. The loop
    /// draws here once it is the loop's target (set before the host starts, so images the window's
    /// renderer cannot hold are refused from the first scene on).
    int run(DesktopHost& host);

    /// The window as the loop's render target: the frame fitted in, the overlay over the list.
    void beginFrame(const engine::Viewport& frame) override;
    void draw(const engine::DrawList& list) override;
    void present() override;
    int getMaxImageSide() const override { return window->getMaxImageSide(); }

    /// Sets the Director's frame size to the window's drawable size, its shape kept within the
    /// portrait range (LayoutShape): what the next scene lays itself out for.
    void fitLayout();

    /// A host call-out from the game: 1 (show an advertisement) brings up the overlay.
    void onCallOut(int id);

private:
    explicit DesktopWindow(std::unique_ptr<engine::SdlWindow> sdlWindow) : window(std::move(sdlWindow)) {}

    void onTouch(engine::TouchPhase phase, int id, const engine::Vec2& designPoint) override;
    void onBack() override;
    void onKey(engine::SdlWindow::Key key) override;
    void onBackground() override;
    void onForeground() override;
    void onQuit() override { quit = true; }

    std::unique_ptr<engine::SdlWindow> window;
    AdOverlay overlay;
    DesktopHost* host = nullptr;
    bool quit = false;
};
