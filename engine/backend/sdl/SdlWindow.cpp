/*
 * Opens a window, draws frames on it and turns SDL's events into calls on a Handler. Drawing goes
 * to a surface backed by a GL context or, failing that, by SDL's renderer. The frame is scaled to
 * fit the window and black bars cover what is left over, so beginFrame must come before draw,
 * which adds the bars it worked out. Input takes the opposite way, from window units through
 * drawable pixels back to design points. Both ways rest on the sizes that updateOutputSize stores,
 * and losing focus or being minimized cancels the touches in progress.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlGlContext.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

/// The keys of SdlWindow::Key, by SDL key code.
struct KeyBinding {
    // Matched against the key's symbol, so it follows the keyboard layout and not the key's place.
    SDL_Keycode code;
    SdlWindow::Key key;
    // Whether the repeats SDL sends while the key is held are passed on too.
    bool repeats;
};
constexpr KeyBinding kKeys[] = {
    {SDLK_RETURN, SdlWindow::Key::Enter, false}, {SDLK_KP_ENTER, SdlWindow::Key::Enter, false},
    {SDLK_SPACE, SdlWindow::Key::Space, false},  {SDLK_LEFT, SdlWindow::Key::Left, true},
    {SDLK_RIGHT, SdlWindow::Key::Right, true},   {SDLK_UP, SdlWindow::Key::Up, true},
    {SDLK_DOWN, SdlWindow::Key::Down, true},     {SDLK_m, SdlWindow::Key::M, false},
    {SDLK_F11, SdlWindow::Key::F11, false},
};

} // namespace

// The width follows from the height already rounded, so both are whole numbers. A height of 900
// with a 1080 x 1920 shape gives 506.25, rounded to 506.
Size SdlWindow::fitToDisplay(int displayHeight, const Size& shape) {
    float height = std::round(static_cast<float>(displayHeight) * kScreenHeightShare);
    float width = std::round(height * shape.width / shape.height);
    return {width, height};
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, InputSink& sink, int width, int height,
                                           Drawing drawing) {
    // Set before any renderer exists, because SDL reads this hint when it creates one.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A touchscreen reports fingers; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        warnLine("sdl", kLogSdlNoDisplay, std::string("no display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // One missing side is enough for both to be chosen here. If the display mode cannot be read,
    // the frame's own height stands in for the display's.
    if (width <= 0 || height <= 0) {
        const Size shape = sink.getFrameViewport().target;
        SDL_DisplayMode mode;
        int displayHeight =
            SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : static_cast<int>(shape.height);
        Size fitted = fitToDisplay(displayHeight, shape);
        width = static_cast<int>(fitted.width);
        height = static_cast<int>(fitted.height);
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto create = [&](Uint32 extraFlags) {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags | extraFlags);
    };
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlWindowSurface> surface;
    if (drawing == Drawing::Gl) {
        // Without a GL library SDL refuses a GL window itself; a plain window can still draw.
        std::string error;
        // When the window opens but its context fails, the window is kept and SDL's renderer draws
        // on it below. Only a refused window is created again without the flag.
        if ((window = create(SDL_WINDOW_OPENGL))) {
            surface = SdlGlContext::create(window, error);
        } else {
            error = SDL_GetError();
        }
        if (!surface) {
            warnLine("sdl", kLogSdlGlContext,
                     "no GL context for the window (" + error + "), drawing in software");
        }
    }
    if (!window) {
        window = create(0);
    }
    if (!window) {
        warnLine("sdl", kLogSdlNoDisplay, std::string("cannot open a window: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above, which SDL counts. Every failure after it has to do
        // the same, while on success the destructor does.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Records what the window really got, which may differ from the drawing asked for.
    const Drawing drawn = surface ? Drawing::Gl : Drawing::Sdl;
    if (!surface) {
        // A window that could not have a GL context does not ask SDL's renderer for one either.
        surface = SdlWindowRenderer::create(window, drawing != Drawing::Gl);
    }
    if (!surface) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the window belongs to the object, whose destructor destroys it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, sink, std::move(surface), drawn));
}

SdlWindow::SdlWindow(SDL_Window* windowHandle, InputSink& inputSink,
                     std::unique_ptr<SdlWindowSurface> drawnOn, Drawing drawnWith)
    : window(windowHandle), sink(&inputSink), surface(std::move(drawnOn)), drawing(drawnWith) {
    // Needs the surface, which the initializers have already moved in. A drawable without area is
    // not passed on to the sink.
    updateOutputSize();
    if (outputWidth > 0 && outputHeight > 0) {
        sink->setFrameSize(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    }
}

SdlWindow::~SdlWindow() {
    // Released by hand because members are destroyed only after this body, when the window under
    // the surface would be gone.
    surface.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::pollEvents(Handler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event, handler);
    }
}

// The smaller ratio makes the whole frame fit, and the spare pixels are split evenly. A 1080 x
// 1920 frame on 1920 x 1080 pixels gets scale 0.5625, is 607.5 wide and starts at x = 656.25, y =
// 0. Both sides of frame are divisors and must not be zero.
Viewport SdlWindow::fitOf(const Size& frame) const {
    const auto width = static_cast<float>(outputWidth);
    const auto height = static_cast<float>(outputHeight);
    const float scale = std::min(width / frame.width, height / frame.height);
    return {{width, height}, scale, {(width - frame.width * scale) / 2, (height - frame.height * scale) / 2}};
}

void SdlWindow::beginFrame(const Viewport& frame) {
    const Viewport view = fitOf(frame.target);
    // The bars are as high as they are wide, so the offset from the bottom is the one from the top;
    // the frame's own bars, when its view letterboxes, are even too.
    const Viewport drawn = frame.placedOn(view.target, view.scale, view.offset);
    surface->beginFrame(drawn);
    fillBars(frame);
}

// Rebuilds the bars for this frame. They are given in design points because draw sends them
// through the same viewport as the list.
void SdlWindow::fillBars(const Viewport& frameView) {
    bars.clear();
    const Viewport view = fitOf(frameView.target);
    const float scale = frameView.scale * view.scale; // pixels per point
    const Rect frame = frameView.targetInPoints();
    // With 656.25 spare pixels and 0.5625 pixels per point, the bar is 1166.67 points wide, plus
    // the extra one.
    const float side = view.offset.x / scale + 1; // the bars, in points, and a point more for rounding
    const float top = view.offset.y / scale + 1;
    const float left = frame.getMinX();
    const float bottom = frame.getMinY();
    const float width = frame.size.width;
    const float height = frame.size.height;
    // The left and right bars also cover the corners, so the other two need only the frame's
    // width.
    const Rect rects[] = {{left - side, bottom - top, side, height + 2 * top},
                          {left + width, bottom - top, side, height + 2 * top},
                          {left, bottom - top, width, top},
                          {left, bottom + height, width, top}};
    for (const Rect& rect : rects) {
        // Without spare pixels the extra point alone makes a side exactly 1, so such a bar is left
        // out.
        if (rect.size.width > 1 && rect.size.height > 1) {
            bars.addQuad(nullptr, Color4B{0, 0, 0, 255}, AffineTransform::IDENTITY, rect);
        }
    }
}

// The bars go last so that they hide whatever the list draws beyond the frame's edges.
void SdlWindow::draw(const DrawList& list) {
    surface->draw(list);
    surface->draw(bars);
}

void SdlWindow::toggleFullScreen() {
    // The desktop flag shares a bit with SDL's plain full screen flag, so either kind counts as
    // full screen.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        logLine("sdl", kLogSdlFullScreen, std::string("cannot switch full screen: ") + SDL_GetError());
    }
    // Read at once, so that the next frame and touch use the new size without waiting for the size
    // event.
    updateOutputSize();
}

bool SdlWindow::saveScreenshot(const std::string& path) const {
    return surface->saveScreenshot(path);
}

void SdlWindow::present() {
    surface->present();
}

void SdlWindow::handle(const SDL_Event& event, Handler& handler) {
    switch (event.type) {
    case SDL_QUIT:
        handler.onQuit();
        break;
    case SDL_KEYDOWN:
        // Holding the key goes back once only. Unlike the keys below, this also works while in the
        // background.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
            handler.onBack();
        }
        for (const KeyBinding& binding : kKeys) {
            if (binding.code == event.key.keysym.sym && (binding.repeats || !event.key.repeat) &&
                !inBackground) {
                handler.onKey(binding.key);
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press while one is held is ignored, so each Began is followed by one Ended or
        // Cancelled before the next.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !mouseDown &&
            !inBackground) {
            mouseDown = true;
            mousePoint = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            handler.onTouch(TouchPhase::Began, kMouseTouchId, mousePoint);
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only as a drag; without a press there is no touch to move.
        if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            mousePoint = toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            handler.onTouch(TouchPhase::Moved, kMouseTouchId, mousePoint);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Needs no background check: going there clears mouseDown, and no press is accepted until
        // the return.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && mouseDown) {
            mouseDown = false;
            mousePoint = toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            handler.onTouch(TouchPhase::Ended, kMouseTouchId, mousePoint);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are fractions of the window.
        Vec2 point = toDesign(event.tfinger.x * static_cast<float>(windowWidth),
                              event.tfinger.y * static_cast<float>(windowHeight));
        // Finds the slot this finger already holds. Lifted fingers leave their id behind, so
        // fingerDown has to be checked with it.
        int slot = -1;
        for (int i = 0; i < kMaxFingers; ++i) {
            if (fingerDown[i] && fingers[i] == event.tfinger.fingerId) {
                slot = i;
            }
        }
        if (event.type == SDL_FINGERDOWN) {
            if (slot >= 0 || inBackground) {
                break;
            }
            // Takes the lowest free slot, and the touch id is the slot plus 1. If fingers A and B
            // hold slots 0 and 1 and A lifts, the next finger gets slot 0 and reports as touch 1.
            for (int i = 0; i < kMaxFingers && slot < 0; ++i) {
                if (!fingerDown[i]) {
                    slot = i;
                }
            }
            if (slot < 0) {
                break; // more fingers than anyone plays with: the extra ones are ignored
            }
            fingerDown[slot] = true;
            fingers[slot] = event.tfinger.fingerId;
            fingerPoint[slot] = point;
            handler.onTouch(TouchPhase::Began, slot + 1, point);
        } else if (slot >= 0) {
            fingerPoint[slot] = point;
            bool lifted = event.type == SDL_FINGERUP;
            fingerDown[slot] = !lifted;
            handler.onTouch(lifted ? TouchPhase::Ended : TouchPhase::Moved, slot + 1, point);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateOutputSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost = false;
            break;
        default:
            break;
        }
        // Either cause alone keeps the window in the background. One that was minimized and lost
        // focus returns only after both the restored and the focus events. Other window events
        // arrive here too, and setBackground ignores an unchanged state.
        setBackground(minimized || focusLost, handler);
        break;
    default:
        break;
    }
}

// Window units are what input events use, pixels what is drawn; the two differ on high-density
// displays.
void SdlWindow::updateOutputSize() {
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    surface->getDrawableSize(outputWidth, outputHeight);
}

// Scales to drawable pixels, takes off the bars and the fit's scale, then lets the frame's
// viewport finish. With an 800 wide window and 1600 pixels, x = 400 becomes pixel 800 before the
// offset is subtracted. A side of zero falls back to one pixel per unit.
Vec2 SdlWindow::toDesign(float windowX, float windowY) const {
    // On a high-density display the drawable has more pixels than the window has screen units.
    float pixelsPerUnitX =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    float pixelsPerUnitY =
        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    const Viewport view = getViewport();
    return sink->getFrameViewport().toDesign({(windowX * pixelsPerUnitX - view.offset.x) / view.scale,
                                              (windowY * pixelsPerUnitY - view.offset.y) / view.scale});
}

void SdlWindow::setBackground(bool background, Handler& handler) {
    if (background == inBackground) {
        return;
    }
    // Stored before the handler is called, so anything that asks during the call sees the new
    // state.
    inBackground = background;
    if (background) {
        // Touches end first, so the handler has no open touch when it hears of the background.
        cancelTouches(handler);
        handler.onBackground();
    } else {
        handler.onForeground();
    }
}

// Ends every open touch at its last known point, as no event supplies one here. Each flag is
// cleared before its call, so the release that may still arrive later is ignored and not reported
// as a second end.
void SdlWindow::cancelTouches(Handler& handler) {
    if (mouseDown) {
        mouseDown = false;
        handler.onTouch(TouchPhase::Cancelled, kMouseTouchId, mousePoint);
    }
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingerDown[i]) {
            fingerDown[i] = false;
            handler.onTouch(TouchPhase::Cancelled, i + 1, fingerPoint[i]);
        }
    }
}

} // namespace engine
