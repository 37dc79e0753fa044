#include "desktop/DesktopWindow.h"

#include <SDL_timer.h>

#include <cmath>
#include <cstdio>

#include "app/shell/AppShell.h"
#include "app/shell/LayoutShape.h"
#include "desktop/DesktopHost.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/TextureCache.h"

namespace {

constexpr int kCallShowAds = 1;

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(DesktopOptions& options) {
    const auto drawing = options.rendererOrDefault() == RendererChoice::Gl ? engine::SdlWindow::Drawing::Gl
                                                                           : engine::SdlWindow::Drawing::Sdl;
    engine::Director* director = engine::Director::getInstance();
    auto window = options.sizeGiven
                      ? engine::SdlWindow::open(AppShell::kTitle, *director, options.screenWidth,
                                                options.screenHeight, drawing)
                      : engine::SdlWindow::open(AppShell::kTitle, *director, 0, 0, drawing);
    if (!window) {
        std::fprintf(stderr, "minigames: cannot open a window (no display?)\n");
        return nullptr;
    }
    director->getTextureCache()->setRendererMaxSide(window->getMaxTextureSide());
    options.screenWidth = window->getOutputWidth();
    options.screenHeight = window->getOutputHeight();
    if (auto mixer = engine::SdlMixerAudioEngine::tryCreate()) {
        engine::Audio::set(std::move(mixer));
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(window)));
}

int DesktopWindow::run(DesktopHost& runningHost) {
    host = &runningHost;
    const DesktopOptions& options = host->getOptions();
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const auto ticksPerFrame =
        static_cast<Uint64>(std::llround(options.dt * static_cast<double>(ticksPerSecond)));
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    while (!quit && (!options.frames || host->getFramesRun() < *options.frames)) {
        window->pollEvents(*this);
        if (quit || host->isQuitRequested()) {
            break;
        }
        host->stepFrame();
        drawFrame();
        window->present();
        // Pace to the animation interval; a frame that ran late starts the next one at once.
        nextFrame += ticksPerFrame;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < nextFrame) {
            SDL_Delay(static_cast<Uint32>((nextFrame - now) * 1000 / ticksPerSecond));
        } else {
            nextFrame = now;
        }
    }
    int status = DesktopHost::kExitOk;
    if (!options.screenshotPath.empty()) {
        // The frame shown last, drawn again into the back buffer and read from there.
        drawFrame();
        if (!window->saveScreenshot(options.screenshotPath)) {
            std::fprintf(stderr, "minigames: cannot write the screenshot to \"%s\"\n",
                         options.screenshotPath.c_str());
            status = DesktopHost::kExitBadArgument;
        }
        window->present();
    }
    host = nullptr;
    return status;
}

void DesktopWindow::onCallOut(int id) {
    if (id == kCallShowAds) {
        overlay.show();
    }
}

void DesktopWindow::drawFrame() {
    window->beginFrame();
    window->draw(engine::Director::getInstance()->getDrawList());
    window->draw(overlay.draw());
}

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
