/*
 * Opens a real SdlWindow on the suite's X server and checks what it tells its handler, the
 * Director and a screenshot. Each test gets a 360 x 640 window tied to the shared Director, which
 * is reset before and after it. Input tests push synthetic SDL events into the queue, let
 * pollEvents turn them into handler calls, and compare the recorded lists. Drawing tests fill a
 * DrawList, then run beginFrame, draw, saveScreenshot and present, and read the PNG back, once for
 * each way of drawing.
 */
#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "XvfbTest.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

// One touch as the handler got it; point is in design points, with y growing upwards from the
// bottom of the layout.
struct Seen {
    TouchPhase phase;
    int id;
    Vec2 point;
};

// Touches and other events go to separate lists, so a test can check the order inside each list
// but not how the two interleave.
class RecordingHandler : public SdlWindow::Handler {
public:
    void onTouch(TouchPhase phase, int id, const Vec2& point) override {
        touches.push_back({phase, id, point});
    }
    void onBack() override { events.push_back("back"); }
    void onBackground() override { events.push_back("background"); }
    void onForeground() override { events.push_back("foreground"); }
    void onQuit() override { events.push_back("quit"); }

    std::vector<Seen> touches;
    std::vector<std::string> events;
};

class SdlWindowTest : public XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        Director::getInstance()->reset();
        window = SdlWindow::open("window test", *Director::getInstance(), kWidth, kHeight);
        ASSERT_TRUE(window);
        // Opening a window queues events of its own, such as focus and exposure; they are dropped
        // here so that a test sees just what it pushes.
        pump();
    }
    void TearDown() override {
        // The window was opened with a reference to the Director, so it goes before the Director
        // is reset.
        window.reset();
        AutoreleasePool::getInstance().drain();
        Director::getInstance()->reset();
    }

    /// Delivers what the X server and the tests queued, dropping what happened before.
    void pump() {
        window->pollEvents(handler);
        handler = {};
    }
    // SDL copies the event into its queue, so the local parameter may go when this returns.
    void push(SDL_Event event) { SDL_PushEvent(&event); }
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // hence the two branches. The other fields stay zero, among them the held-button mask of a
    // motion, so a move can count as a drag only through the press before it.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }
    void windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }

    // Half the 720 x 1280 design size, so one window pixel is two design points in these tests.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;
    std::unique_ptr<SdlWindow> window;
    RecordingHandler handler;
};

TEST_F(SdlWindowTest, TheWindowSetsTheFrameSizeAndFitsTheDisplayByDefault) {
    EXPECT_EQ(window->getOutputWidth(), kWidth);
    EXPECT_EQ(window->getOutputHeight(), kHeight);
    Director* director = Director::getInstance();
    EXPECT_FLOAT_EQ(director->getFrameScale(), 0.5f);
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1280.0f);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 720.0f);

    // The test display is 1024 pixels high.
    Size fitted = SdlWindow::fitToDisplay(1024, {720, 1280});
    // 922 is about nine tenths of the 1024 pixels; the width keeps the design's shape: 922 * 720 /
    // 1280 = 518.6, rounded to 519.
    EXPECT_FLOAT_EQ(fitted.height, 922.0f);
    EXPECT_FLOAT_EQ(fitted.width, 519.0f);
    // Assigning alone would open the second window while the first still exists.
    window.reset();
    window = SdlWindow::open("fitted", *Director::getInstance());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getOutputHeight(), 922);
    EXPECT_EQ(window->getOutputWidth(), 519);
}

TEST_F(SdlWindowTest, MouseAndFingersBecomeTouchesInDesignPoints) {
    // Pixels count from the top and design points from the bottom: (90, 160) becomes x = 90 * 2 =
    // 180 and y = (640 - 160) * 2 = 960.
    mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    mouse(SDL_MOUSEMOTION, 100, 170);
    mouse(SDL_MOUSEBUTTONUP, 100, 170);
    mouse(SDL_MOUSEMOTION, 120, 170); // no button held: not a touch
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 360 = 180 pixels and 0.25 * 640
    // = 160 pixels, which is the design point (360, 960).
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    window->pollEvents(handler);

    // The mouse is touch 0, and the finger that SDL calls 77 is reported as touch 1.
    const Seen expected[] = {
        {TouchPhase::Began, 0, {180, 960}}, {TouchPhase::Moved, 0, {200, 940}},
        {TouchPhase::Ended, 0, {200, 940}}, {TouchPhase::Began, 1, {360, 960}},
        {TouchPhase::Ended, 1, {360, 960}},
    };
    // Fatal on purpose: the loop below indexes touches by the expected count.
    ASSERT_EQ(handler.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(handler.touches[i].phase, expected[i].phase) << i;
        EXPECT_EQ(handler.touches[i].id, expected[i].id) << i;
        EXPECT_NEAR(handler.touches[i].point.x, expected[i].point.x, 0.01f) << i;
        EXPECT_NEAR(handler.touches[i].point.y, expected[i].point.y, 0.01f) << i;
    }
}

TEST_F(SdlWindowTest, EscIsTheBackKeyAndClosingQuits) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    // A held key repeats its key-down; the expected list has a single "back", so the repeat must
    // not count as a second press.
    key.key.repeat = 1;
    push(key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    window->pollEvents(handler);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"back", "quit"}));
}

TEST_F(SdlWindowTest, LeavingTheWindowCancelsTheTouchAndGoesToTheBackgroundOnce) {
    mouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The touch was already cancelled by leaving the window, so this release must not add an Ended
    // after the Cancelled.
    mouse(SDL_MOUSEBUTTONUP, 90, 160);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->pollEvents(handler);
    // Two events lead out of the window and two lead back, yet each pair may be reported just
    // once.
    EXPECT_EQ(handler.events, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_EQ(handler.touches.size(), 2u);
    EXPECT_EQ(handler.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(handler.touches[1].phase, TouchPhase::Cancelled);
    EXPECT_FALSE(window->isInBackground());
}

TEST_F(SdlWindowTest, AResizeLetterboxesTheLayoutAndTouchesKeepTheirDesignPoints) {
    // Design points and where they are in the 360 x 640 window: half the design size.
    const Vec2 designPoints[] = {{180, 960}, {700, 40}, {10, 1270}};
    // SDL mouse events carry whole pixels, so the position is rounded first. Touches pile up in
    // the handler, two for each tap.
    auto tapAt = [this](float x, float y) {
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        mouse(SDL_MOUSEBUTTONUP, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        window->pollEvents(handler);
    };
    struct Shape {
        const char* what;
        int width, height;
        float scale;     // window pixels per design pixel of the 360 x 640 layout
        float left, top; // bars, pixels
    };
    // The scale is the smaller of width / 360 and height / 640, and the bars share what is left.
    // For 180 x 640 that is min(0.5, 1) = 0.5; the layout is then 180 x 320 and each bar (640 -
    // 320) / 2 = 160 high.
    const Shape shapes[] = {
        {"wider: pillarboxed", 720, 640, 1.0f, 180, 0},
        {"narrower: letterboxed", 180, 640, 0.5f, 0, 160},
        {"larger, same shape", 540, 960, 1.5f, 0, 0},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        SDL_SetWindowSize(window->getSdlWindow(), shape.width, shape.height);
        // The X server applies the size asynchronously; wait for it a bounded time.
        for (int tries = 0; tries < 200 && (window->getOutputWidth() != shape.width ||
                                            window->getOutputHeight() != shape.height);
             ++tries) {
            // 200 tries of 10 ms give the server about two seconds.
            SDL_Delay(10);
            window->pollEvents(handler);
        }
        ASSERT_EQ(window->getOutputWidth(), shape.width);
        ASSERT_EQ(window->getOutputHeight(), shape.height);
        Director* director = Director::getInstance();
        EXPECT_FLOAT_EQ(director->getVisibleSize().width, 720.0f) << "the layout keeps its size";
        EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1280.0f);
        Viewport view = window->getViewport();
        EXPECT_FLOAT_EQ(view.scale, shape.scale);
        EXPECT_FLOAT_EQ(view.offset.x, shape.left);
        EXPECT_FLOAT_EQ(view.offset.y, shape.top);

        handler = {};
        for (const Vec2& point : designPoints) {
            // Maps a design point to a window pixel. In the 720 x 640 window (180, 960) lands at
            // 180 + 90 = 270 across and (1280 - 960) / 2 = 160 down.
            tapAt(shape.left + point.x / 2 * shape.scale, shape.top + (1280 - point.y) / 2 * shape.scale);
        }
        ASSERT_EQ(handler.touches.size(), 2 * std::size(designPoints));
        for (size_t i = 0; i < std::size(designPoints); ++i) {
            // Even entries are the presses. At scale 0.5 a pixel spans four design points, so
            // rounding may cost two: x = 10 lies at pixel 2.5, is tapped at 3 and comes back as
            // 12.
            EXPECT_NEAR(handler.touches[2 * i].point.x, designPoints[i].x, 2.0f) << i;
            EXPECT_NEAR(handler.touches[2 * i].point.y, designPoints[i].y, 2.0f) << i;
        }
    }
}

TEST_F(SdlWindowTest, TheBarsStayBlackAndTheLayoutIsDrawnBetweenThem) {
    for (SdlWindow::Drawing drawing : {SdlWindow::Drawing::Sdl, SdlWindow::Drawing::Gl}) {
        const char* name = drawing == SdlWindow::Drawing::Gl ? "gl" : "sdl";
        window.reset();
        // The last round left a window 720 pixels wide; after a reset the layout is set from a 360
        // x 640 frame again.
        Director::getInstance()->reset();
        window = SdlWindow::open("window test", *Director::getInstance(), kWidth, kHeight, drawing);
        ASSERT_TRUE(window) << name;
        SDL_SetWindowSize(window->getSdlWindow(), 720, 640);
        for (int tries = 0; tries < 200 && window->getOutputWidth() != 720; ++tries) {
            SDL_Delay(10);
            window->pollEvents(handler);
        }
        ASSERT_EQ(window->getOutputWidth(), 720) << name;
        // The quad reaches 300 design points past both sides, which is 150 pixels. Unclipped it
        // would fill x = 30 to 690 and colour both pixels tested in the bars.
        DrawList list;
        // Wider than the layout: what lies beyond it is covered by the bars.
        list.addQuad(nullptr, Color4B{40, 90, 160, 255}, AffineTransform::IDENTITY,
                     Rect(-300, 0, 1320, 1280));
        // A drawable takes its new size at the first frame shown after the resize.
        window->beginFrame(Director::getInstance()->getFrameViewport());
        window->present();
        window->beginFrame(Director::getInstance()->getFrameViewport());
        window->draw(list);
        const std::string shot = tempPath("letterbox.png");
        // Taken before present, since the back buffer's content is undefined once it has been
        // shown.
        ASSERT_TRUE(window->saveScreenshot(shot)) << name;
        window->present();
        std::optional<RgbImage> image = readPng(shot);
        ASSERT_TRUE(image) << name;
        EXPECT_TRUE(near(image->at(90, 320), Color3B{0, 0, 0}, 2)) << name << ": left bar";
        EXPECT_TRUE(near(image->at(630, 320), Color3B{0, 0, 0}, 2)) << name << ": right bar";
        // The layout fills columns 180 to 539; 181 and 538 lie one pixel inside its edges.
        EXPECT_TRUE(near(image->at(181, 320), Color3B{40, 90, 160}, 2)) << name;
        EXPECT_TRUE(near(image->at(538, 320), Color3B{40, 90, 160}, 2)) << name;
    }
}

TEST_F(SdlWindowTest, TheWindowDrawsTheOffscreenTargetsFrameWithGlAndWithSdl) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Red grows across and green down the image, so a flipped or transposed texture shows.
            // The largest value is 31 * 8 = 248, which fits a byte.
            pixels.insert(pixels.end(), {uint8_t(x * 8), uint8_t(y * 8), 200, 255});
        }
    }
    RefPtr<Texture> gradient = Texture::create("gradient", 32, 32, std::move(pixels));
    RefPtr<Label> label =
        Label::createWithTTF("Window", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 80);
    label->setPosition(360, 1000);
    DrawList list;
    list.addQuad(nullptr, Color4B{40, 90, 160, 255}, AffineTransform::IDENTITY, Rect(0, 0, 720, 1280));
    // Turned by 45 degrees about (360, 300), the square reaches 280 points each way and stays
    // inside the layout.
    list.addQuad(gradient.get(), Color4B{255, 255, 255, 255},
                 AffineTransform{0.7f, 0.7f, -0.7f, 0.7f, 360, 300}, Rect(-200, -200, 400, 400));
    list.addQuad(nullptr, Color4B{255, 200, 0, 128}, AffineTransform::IDENTITY, Rect(100, 600, 520, 200));
    label->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);

    auto offscreen = SdlOffscreenTarget::create(kWidth, kHeight);
    ASSERT_TRUE(offscreen);
    // The same scale as the window's, 360 / 720, so that the two pictures can be compared pixel by
    // pixel.
    offscreen->renderFrame(list, 0.5f);
    const std::string offscreenShot = tempPath("offscreen.png");
    ASSERT_TRUE(offscreen->getRenderer().saveScreenshot(offscreenShot));
    std::optional<RgbImage> expected = readPng(offscreenShot);
    ASSERT_TRUE(expected);

    for (SdlWindow::Drawing drawing : {SdlWindow::Drawing::Sdl, SdlWindow::Drawing::Gl}) {
        const char* name = drawing == SdlWindow::Drawing::Gl ? "gl" : "sdl";
        window.reset();
        window = SdlWindow::open("window test", *Director::getInstance(), kWidth, kHeight, drawing);
        ASSERT_TRUE(window);
        // Without this a window that fell back to the other way of drawing would pass the
        // comparison under the wrong name.
        EXPECT_TRUE(window->getDrawing() == drawing) << name << ": Mesa under Xvfb has GL contexts";
        window->beginFrame(Director::getInstance()->getFrameViewport());
        window->draw(list);
        const std::string windowShot = tempPath(std::string("window-") + name + ".png");
        ASSERT_TRUE(window->saveScreenshot(windowShot));
        window->present();
        std::optional<RgbImage> seen = readPng(windowShot);
        ASSERT_TRUE(seen);
        ASSERT_EQ(seen->width, expected->width);
        ASSERT_EQ(seen->height, expected->height);
        // Two blank pictures would match each other perfectly, so the picture must also show
        // something.
        EXPECT_FALSE(seen->isUniform()) << name;
        // A mean of 4 out of 255 leaves room for small differences in filtering and edges between
        // the renderers.
        EXPECT_LT(meanAbsoluteDifference(*seen, *expected), 4.0) << name;
        EXPECT_TRUE(near(seen->at(10, 10), Color3B{40, 90, 160}, 2)) << name;
    }
}

} // namespace
