#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlWindowSurface.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/InputSink.h"
#include "engine/runtime/RenderTarget.h"
#include "engine/runtime/Viewport.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// The desktop window: an SDL window with its renderer, its events turned into touches in design
/// points, the back key and the other keys the host maps, background and foreground. The frame size
/// of its input sink (the screen the view is laid out in) starts as the window's drawable size; after a
/// resize the window shows that frame scaled to fit, centred between black bars, and maps touches through the
/// same transform, so a layout made for one size stays whole. Main thread only.
class SdlWindow : public RenderTarget {
public:
    /// The keys besides back that the host gives a meaning.
    enum class Key { Enter, Space, Left, Right, Up, Down, M, F11 };

    /// What the window reports.
    class Handler {
    public:
        virtual ~Handler() = default;
        /// Mouse presses are finger 0; touchscreen fingers are 1 and up.
        virtual void onTouch(TouchPhase phase, int id, const Vec2& designPoint) = 0;
        /// Esc, or the platform's back key.
        virtual void onBack() {}
        /// A key of Key was pressed (repeats included for the arrows only).
        virtual void onKey(Key) {}
        /// The window was minimised or lost the focus; touches in progress were cancelled first.
        virtual void onBackground() {}
        /// The window is shown and focused again.
        virtual void onForeground() {}
        /// The window was closed.
        virtual void onQuit() {}
    };

    /// Who draws the window's frames.
    enum class Drawing {
        Gl,  // the OpenGL ES 2.0 renderer on the window's GL context
        Sdl, // SDL's renderer: accelerated where there is one, software otherwise
    };

    static constexpr float kScreenHeightShare = 0.9f; // of the display, for the default window height

    /// Opens a window titled title of width x height screen units (0 x 0: fit to the display, in
    /// the shape of sink's frame) that draws as asked, and gives sink its drawable size as the frame
    /// size; sink, which must outlive the window, maps its touches to design points and says where
    /// its frames lie. A window that cannot have a GL context draws with SDL's renderer, with one log
    /// line. Null, with a log line, when there is no display.
    static std::unique_ptr<SdlWindow> open(const std::string& title, InputSink& sink, int width = 0,
                                           int height = 0, Drawing drawing = Drawing::Sdl);
    /// The default window for a display of displayHeight: a kScreenHeightShare share of its height,
    /// in shape's portrait aspect.
    static Size fitToDisplay(int displayHeight, const Size& shape);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Delivers every pending event to handler.
    void pollEvents(Handler& handler);
    /// Clears the window for a frame and maps frame into it, fitted and centred; then draw().
    void beginFrame(const Viewport& frame) override;
    /// Draws list over what the frame holds, and the bars over what it drew beyond the frame.
    void draw(const DrawList& list) override;
    /// Writes the frame drawn so far as an RGB PNG; false (logged) when it cannot be read or written.
    [[nodiscard]] bool saveScreenshot(const std::string& path) const;
    /// Ends the frame and shows it.
    void present() override;
    /// How the window draws: Gl only when its GL context was made.
    Drawing getDrawing() const { return drawing; }
    /// The largest image side the GL renderer holds (Gles2Renderer::getMaxTextureSide); 0 when SDL
    /// draws, which takes any.
    int getMaxImageSide() const override { return surface->getMaxImageSide(); }
    /// What the frame drawn last cost.
    const RenderStats& getFrameStats() const { return surface->getFrameStats(); }
    SDL_Window* getSdlWindow() const { return window; }
    /// The drawable size in pixels.
    int getOutputWidth() const { return outputWidth; }
    int getOutputHeight() const { return outputHeight; }
    bool isInBackground() const { return inBackground; }
    /// Switches between a desktop-sized full screen and the window.
    void toggleFullScreen();

    /// Where the sink's frame lies in the drawable, as a viewport of frame pixels: drawable pixels per
    /// frame pixel, and the offset in pixels of its corner (the bars are even, so it is the same from
    /// the top left as from the bottom left).
    Viewport getViewport() const { return fitOf(sink->getFrameViewport().target); }

private:
    SdlWindow(SDL_Window* window, InputSink& sink, std::unique_ptr<SdlWindowSurface> surface,
              Drawing drawing);

    void handle(const SDL_Event& event, Handler& handler);
    void updateOutputSize();
    /// The black bars around the frame, in design points.
    void fillBars(const Viewport& frame);
    /// Where a frame of size frame lies in the drawable (see getViewport()).
    Viewport fitOf(const Size& frame) const;
    Vec2 toDesign(float windowX, float windowY) const;
    void setBackground(bool background, Handler& handler);
    void cancelTouches(Handler& handler);

    static constexpr int kMouseTouchId = 0;
    static constexpr int kMaxFingers = 10;

    SDL_Window* window;
    InputSink* sink;
    std::unique_ptr<SdlWindowSurface> surface;
    Drawing drawing;
    int outputWidth = 0;
    int outputHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    DrawList bars;

    bool mouseDown = false;
    Vec2 mousePoint;
    int64_t fingers[kMaxFingers] = {};
    bool fingerDown[kMaxFingers] = {};
    Vec2 fingerPoint[kMaxFingers];

    bool minimized = false;
    bool focusLost = false;
    bool inBackground = false;
};

} // namespace engine
