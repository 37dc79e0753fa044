/*
 * Puts a desktop run on screen: opens the SDL window, paces the host's loop by the performance
 * counter, and acts both as a render target and as the window's event handler. The loop's input
 * callback polls the window, whose events come back through the handlers here and go on to the
 * overlay, the host or the Director. Touches and the back key are offered to the overlay first.
 * The host pointer is set only while run() executes.
 */
#include "desktop/DesktopWindow.h"

#include <SDL_timer.h>

#include <cmath>
#include <cstdio>

#include "app/shell/AppShell.h"
#include "app/shell/LayoutShape.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopTargets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/FixedStepPacer.h"
#include "engine/director/HostLoop.h"
#include "engine/runtime/EventDispatcher.h"

namespace {

constexpr int kCallShowAds = 1;

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(DesktopOptions& options) {
    auto window = DesktopTargets::openWindow(options, AppShell::kTitle, *engine::Director::getInstance());
    if (!window) {
        std::fprintf(stderr, "minigames: cannot open a window (no display?)\n");
        return nullptr;
    }
    options.screenWidth = window->getOutputWidth();
    options.screenHeight = window->getOutputHeight();
    if (auto mixer = engine::SdlMixerAudioEngine::tryCreate()) {
        engine::Audio::set(std::move(mixer));
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(window)));
}

int DesktopWindow::run(DesktopHost& runningHost) {
    host = &runningHost;
    const DesktopOptions& options = host->getOptions();
    // Serves both as the condition of the loop below and as the host loop's can-step check. With a
    // limit of 100 frames it holds at 99 frames run and fails at 100; with no limit set, only
    // quitting ends it.
    auto running = [this, &options] {
        return !quit && !host->isQuitRequested() &&
               (!options.frames || host->getFramesRun() < *options.frames);
    };
    engine::HostLoop& loop = host->getLoop();
    loop.setInput([this] { window->pollEvents(*this); });
    loop.setCanStep(running);
    const auto ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    engine::FixedStepPacer pacer(options.dt);
    Uint64 previous = SDL_GetPerformanceCounter();
    while (running()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        loop.runTurn(pacer.advance(static_cast<double>(now - previous) / ticksPerSecond), options.dt);
        // The start of this turn, not its end, so time spent in the turn and in the delay below
        // counts towards the next advance.
        previous = now;
        // A display that does not hold the present back (no vsync) would spin: wait for the next step.
        const double ran = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        // The time the turn took is subtracted from what the pacer has left: 0.010 s less 0.004 s
        // spent asks for a delay of 6 ms. The cast drops fractions of a millisecond, so a shorter
        // wait becomes a delay of 0.
        const double wait = pacer.untilNextStep() - ran;
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    // Both callbacks use this window and the host pointer cleared below, so the loop must not keep
    // them after the run.
    loop.setInput({});
    loop.setCanStep({});
    int status = DesktopHost::kExitOk;
    if (!options.screenshotPath.empty()) {
        // The frame shown last, drawn again into the back buffer and read from there.
        const engine::Director* director = engine::Director::getInstance();
        beginFrame(director->getFrameViewport());
        // Goes through this class's draw(), which adds the overlay's list to the picture as well.
        draw(director->getDrawList());
        if (!window->saveScreenshot(options.screenshotPath)) {
            std::fprintf(stderr, "minigames: cannot write the screenshot to \"%s\"\n",
                         options.screenshotPath.c_str());
            status = DesktopHost::kExitBadArgument;
        }
        present();
    }
    host = nullptr;
    return status;
}

void DesktopWindow::onCallOut(int id) {
    if (id == kCallShowAds) {
        overlay.show();
    }
}

void DesktopWindow::beginFrame(const engine::Viewport& frame) {
    window->beginFrame(frame);
}

void DesktopWindow::draw(const engine::DrawList& list) {
    window->draw(list);
    window->draw(overlay.draw());
}

void DesktopWindow::present() {
    window->present();
}

// A touch the overlay claims never reaches the game.
void DesktopWindow::onTouch(engine::TouchPhase phase, int id, const engine::Vec2& designPoint) {
    if (!overlay.filterTouch(phase, id)) {
        engine::Director::getInstance()->queueTouch(phase, id, designPoint);
    }
}

void DesktopWindow::onBack() {
    if (overlay.isShown()) {
        overlay.hide();
    } else {
        host->pressBack();
    }
}

// Enter and Space are dropped while the overlay is up, but M and the arrows still reach the host.
void DesktopWindow::onKey(engine::SdlWindow::Key key) {
    using Key = engine::SdlWindow::Key;
    using SessionKey = GameSession::Key;
    switch (key) {
    case Key::F11:
        // The next scene takes the new shape; the recording holds it with that scene.
        window->toggleFullScreen();
        break;
    case Key::M:
        host->pressKey(SessionKey::M);
        break;
    case Key::Enter:
    case Key::Space:
        if (!overlay.isShown()) {
            host->pressKey(key == Key::Enter ? SessionKey::Enter : SessionKey::Space);
        }
        break;
    case Key::Up:
        host->pressKey(SessionKey::Up);
        break;
    case Key::Left:
        host->pressKey(SessionKey::Left);
        break;
    case Key::Down:
        host->pressKey(SessionKey::Down);
        break;
    case Key::Right:
        host->pressKey(SessionKey::Right);
        break;
    }
}

void DesktopWindow::fitLayout() {
    const engine::Size frame = LayoutShape::frameFor(static_cast<float>(window->getOutputWidth()),
                                                     static_cast<float>(window->getOutputHeight()));
    // Without a positive width the Director keeps the frame size it had.
    if (frame.width > 0) {
        engine::Director::getInstance()->setFrameSize(frame.width, frame.height);
    }
}

void DesktopWindow::onBackground() {
    if (host) {
        host->enterBackground();
    }
}

void DesktopWindow::onForeground() {
    if (host) {
        host->enterForeground();
    }
}
