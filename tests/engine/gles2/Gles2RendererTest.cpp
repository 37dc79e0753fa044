/*
 * Draws small lists of quads and labels with the GL renderer into an EGL pbuffer, then checks the
 * pixels read back and the renderer's counts of draw calls, image uploads and label rasters. Most
 * tests fill a DrawList, pass it to the fixture's render() and look up single pixels in the
 * returned buffer with pixelOf(). Lists are laid out in points from the bottom left, while the
 * buffer is read in pixels from the top left. The frame counts describe the latest frame, so they
 * are read before the next one is drawn. One test holds the pictures against the software
 * renderer, and another swaps the EGL context under the renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/egl/EglContext.h"
#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"
#include "tests/engine/gles2/GlTestSupport.h"
#include "tests/support/TestTextures.h"

using namespace engine;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 360; // half the design size: a point is half a pixel
constexpr int kHeight = 640;
// Pixels per point: the 720 x 1280 points of the design fill 360 x 640 pixels, so a quad of 100
// points covers 50 pixels.
constexpr float kScale = 0.5f;
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

/// The label's text run, as its draw would add it, with its content box's origin at (x, y).
void addLabelRun(DrawList& list, const Label* label, float x, float y) {
    // The run points at the label's own string and font path, so the label must outlive the list
    // and each draw of it. The size and position are set here once, which is why a list is filled
    // anew after the label's text changes.
    DrawText& run = list.addText(label);
    run.text = &label->getString();
    run.fontPath = &label->getFontPath();
    run.fontSize = label->getFontSize();
    run.transform = translation(x, y);
    run.contentSize = label->getContentSize();
    run.lines = label->getLines();
    run.color = kWhite;
}

// Rows are stored from the top, kWidth pixels of four bytes each: pixel (50, 560) starts at byte
// (560 * 360 + 50) * 4 = 806600. There is no range check, so x and y must lie inside the picture.
Color4B pixelOf(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

class Gles2RendererTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must take it out again before the fixture is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // A label held only by a plain pointer, as in the first test, lives on the pool's
        // reference until this drain. Draining after each test keeps such objects from reaching
        // into the next.
        AutoreleasePool::getInstance().drain();
        setLogSink({});
    }

    // Draws one whole frame at kScale and returns its RGBA bytes. The renderer's frame counts then
    // belong to this frame until the next call.
    std::vector<uint8_t> render(EglOffscreenTarget& target, const DrawList& list) {
        target.renderFrame(list, kScale);
        std::vector<uint8_t> rgba;
        target.readPixels(rgba);
        return rgba;
    }

    std::vector<std::string> logLines;
};

// Each case is drawn by both renderers and judged twice: by the difference over the whole picture,
// and by two sample pixels of the GL picture whose colours are worked out by hand.
TEST_F(Gles2RendererTest, SmallScenesLookAsTheSoftwareRendererDrawsThem) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    auto software = SdlOffscreenTarget::create(kWidth, kHeight);
    ASSERT_TRUE(software);
    // The samples below rely on its upper row being opaque red and its lower row green with the
    // alpha given here, 128.
    RefPtr<Texture> rows = twoRowTexture(128);
    RefPtr<Texture> white = solidTexture("white", 4, 4, kWhite);
    Label* label = Label::createWithTTF("Score: 42", kFont, 40);
    struct Case {
        // A plain function pointer, so the lambdas below can capture nothing and get the textures
        // and the label as arguments.
        const char* name;
        void (*fill)(DrawList&, const Texture* rows, const Texture* white, const Label* label);
        // Sample points in pixels from the top left, and what must be there.
        struct Sample {
            int x, y;
            Color4B colour;
        } samples[2];
    };
    const Case cases[] = {
        {"design points map to pixels with the origin bottom left",
         [](DrawList& list, const Texture*, const Texture*, const Label*) {
             list.addQuad(nullptr, kRed, translation(0, 0), Rect(0, 0, 100, 200));
             // 620 + 100 and 1180 + 100 reach the design's far corner at (720, 1280), so the top
             // right pixel (359, 0) must be blue.
             list.addQuad(nullptr, kBlue, translation(620, 1180), Rect(0, 0, 100, 100));
         },
         {{0, 639, kRed}, {359, 0, kBlue}}},
        {"texture rows run from the top; straight alpha blends over what is there",
         [](DrawList& list, const Texture* rowsImage, const Texture*, const Label*) {
             list.addQuad(nullptr, kBlue, translation(0, 0), Rect(0, 0, 200, 200));
             // The quad covers pixel rows 540 to 639, with the centres of its two texel rows at
             // about 565 and 615. The samples at rows 560 and 620 lie outside that span, where
             // filtering does not mix the rows. Green at alpha 128 over blue gives 255 * 128 / 255
             // = 128 green and 255 * 127 / 255 = 127 blue.
             list.addQuad(rowsImage, kWhite, translation(0, 0), Rect(0, 0, 200, 200));
         },
         {{50, 640 - 80, kRed}, {50, 640 - 20, Color4B{0, 128, 127, 255}}}},
        {"the vertex colour tints and fades",
         [](DrawList& list, const Texture*, const Texture* whiteImage, const Label*) {
             list.addQuad(nullptr, kBlue, translation(400, 0), Rect(0, 0, 200, 200));
             // White times the vertex colour is yellow at alpha 128, so over the blue quad it
             // gives (128, 128, 127). The second sample lies outside both quads and must be black.
             list.addQuad(whiteImage, Color4B{255, 255, 0, 128}, translation(400, 0), Rect(0, 0, 200, 200));
         },
         {{250, 640 - 50, Color4B{128, 128, 127, 255}}, {100, 320, Color4B{0, 0, 0, 255}}}},
        {"mirrored by swapping the texture rows",
         [](DrawList& list, const Texture* rowsImage, const Texture*, const Label*) {
             // With v running from 1 to 0 the picture stands on its head: the half transparent
             // green row is now on top, over black this time, which gives (0, 128, 0).
             list.addQuad(rowsImage, kWhite, translation(400, 0), Rect(0, 0, 200, 200), {0, 1}, {1, 0});
         },
         {{250, 640 - 80, Color4B{0, 128, 0, 255}}, {250, 640 - 20, kRed}}},
        {"a label",
         [](DrawList& list, const Texture*, const Texture*, const Label* text) {
             // The text starts at pixel column 50, with its box's bottom 300 rows above the
             // picture's. Both samples lie outside it, one to the left and one above, so they show
             // that nothing spills; the glyphs themselves are judged by the comparison with the
             // software picture.
             addLabelRun(list, text, 100, 600);
         },
         {{40, 300, Color4B{0, 0, 0, 255}}, {200, 200, Color4B{0, 0, 0, 255}}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.fill(list, rows.get(), white.get(), label);
        std::vector<uint8_t> glPixels = render(*gl, list);
        software->renderFrame(list, kScale);
        std::vector<uint8_t> softwarePixels;
        // Collected row by row from the top, the order in which the GL pixels arrive, so that
        // equal indices mean the same pixel.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color4B pixel = software->pixelAt(x, y);
                softwarePixels.insert(softwarePixels.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
            }
        }
        // 0.02 of full scale is about 5 levels of 255. It is a mean over the whole picture, hence
        // the samples that pin single pixels as well.
        EXPECT_LT(rmsDifference(glPixels, softwarePixels), 0.02) << c.name;
        for (const auto& sample : c.samples) {
            Color4B seen = pixelOf(glPixels, sample.x, sample.y);
            // The three channel errors together may reach 6 levels, which leaves room for rounding
            // in the blend. Alpha is not compared.
            EXPECT_LE(std::abs(seen.r - sample.colour.r) + std::abs(seen.g - sample.colour.g) +
                          std::abs(seen.b - sample.colour.b),
                      6)
                << c.name << ": pixel (" << sample.x << ", " << sample.y << ") is " << int(seen.r) << ","
                << int(seen.g) << "," << int(seen.b);
        }
    }
}

TEST_F(Gles2RendererTest, AViewportOffsetMovesTheDesignAreaAsALetterboxDoes) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    DrawList list;
    list.addQuad(nullptr, kRed, translation(0, 0), Rect(0, 0, 20, 20));
    // Picture size in pixels, then pixels per point, then the offset in pixels from the bottom
    // left. render() takes no offset, so this test drives the renderer itself: beginFrame, draw,
    // endFrame, then the read.
    const Viewport viewport{{kWidth, kHeight}, kScale, {100.0f, 40.0f}};
    gl->getRenderer().beginFrame(viewport);
    gl->getRenderer().draw(list);
    gl->getRenderer().endFrame();
    std::vector<uint8_t> rgba;
    gl->readPixels(rgba);
    // 20 x 20 points are 10 x 10 pixels, from x = 100 and 40 rows above the bottom.
    EXPECT_EQ(pixelOf(rgba, 100, kHeight - 41).r, 255);
    // The quad fills columns 100 to 109 and rows 590 to 599. This is the corner opposite the one
    // checked above; the two checks below are one pixel too far left and one row too low.
    EXPECT_EQ(pixelOf(rgba, 109, kHeight - 50).r, 255);
    EXPECT_EQ(pixelOf(rgba, 99, kHeight - 41).r, 0);
    EXPECT_EQ(pixelOf(rgba, 100, kHeight - 40).r, 0);
}

TEST_F(Gles2RendererTest, QuadsOfOnePageShareADrawCallAndTheOrderHolds) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
    RefPtr<Texture> b = solidTexture("b", 2, 2, kGreen);
    // Wider than a page: a texture of its own.
    RefPtr<Texture> wide = solidTexture("wide", 2100, 2, kBlue);
    // An image without pixels, for the case in which a quad has nothing to draw.
    RefPtr<Texture> empty = Texture::create("missing", 0, 0, {});
    struct Quad {
        const Texture* texture; // null: solid white
        float x;                // each 100 x 100 points, at the bottom
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
        // What is on top at x + 10 points, for each x of quads.
        std::vector<std::pair<float, Color4B>> onTop;
    };
    // A quad may join a batch of its texture only if the picture stays the same. In the third case
    // the last quad lies over the wide one at 200, and the first batch lies under the wide one at
    // 0, so neither can move and there are 3 calls. In the fourth case the wide quad does not
    // touch the first batch, so that batch can be drawn after it together with the new quad, in 2
    // calls.
    const Case cases[] = {
        {"images of one page are one call",
         {{a.get(), 0}, {b.get(), 0}, {a.get(), 200}},
         1,
         {{0, kGreen}, {200, kRed}}},
        {"a quad joins the earlier batch of its texture when nothing drawn since overlaps it",
         {{a.get(), 0}, {wide.get(), 200}, {a.get(), 400}},
         2,
         {{0, kRed}, {200, kBlue}, {400, kRed}}},
        {"over what was drawn since, and under a batch that overlaps it, it starts a call of its own",
         {{a.get(), 0}, {wide.get(), 0}, {wide.get(), 200}, {a.get(), 200}},
         3,
         {{0, kBlue}, {200, kRed}}},
        {"an earlier batch that nothing drawn since overlaps comes later with it",
         {{a.get(), 0}, {wide.get(), 200}, {a.get(), 200}},
         2,
         {{0, kRed}, {200, kRed}}},
        {"solid quads are drawn from the page they come next to",
         {{a.get(), 0}, {nullptr, 0}, {b.get(), 200}},
         1,
         {{0, kWhite}, {200, kGreen}}},
        {"an empty image draws nothing and does not split a run",
         {{a.get(), 0}, {empty.get(), 0}, {a.get(), 0}},
         1,
         {{0, kRed}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        for (const Quad& quad : c.quads) {
            list.addQuad(quad.texture, kWhite, translation(quad.x, 0), Rect(0, 0, 100, 100));
        }
        std::vector<uint8_t> rgba = render(*gl, list);
        EXPECT_EQ(gl->getRenderer().getFrameStats().drawCalls, c.drawCalls) << c.name;
        for (const auto& [x, colour] : c.onTop) {
            // Samples 10 points into the quad and 10 rows above the bottom: for x = 200 this is
            // pixel (105, 630). The colours are solid and the tint is white, so they must match
            // exactly.
            Color4B seen = pixelOf(rgba, static_cast<int>((x + 10) * kScale), kHeight - 10);
            EXPECT_TRUE(seen.r == colour.r && seen.g == colour.g && seen.b == colour.b)
                << c.name << ", at " << x << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
        }
    }
}

TEST_F(Gles2RendererTest, AnImageInAPageDrawsItsOwnPixelsAndNoneOfItsNeighbours) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    // Four columns of their own colours, none with any blue, packed beside blue neighbours in the page.
    std::vector<uint8_t> stripes;
    const Color4B columns[4] = {kRed, kGreen, Color4B{255, 255, 0, 255}, Color4B{255, 128, 0, 255}};
    for (int y = 0; y < 4; ++y) {
        for (const Color4B& colour : columns) {
            stripes.insert(stripes.end(), {colour.r, colour.g, colour.b, colour.a});
        }
    }
    RefPtr<Texture> before = solidTexture("before", 4, 4, kBlue);
    RefPtr<Texture> image = Texture::create("stripes", 4, 4, std::move(stripes));
    RefPtr<Texture> after = solidTexture("after", 4, 4, kBlue);
    // Images are uploaded when first drawn, so one frame draws all three in this order. Without it
    // the frames below would sample a page that does not hold the blue neighbours yet, and could
    // not show bleeding.
    DrawList uploads;
    for (const Texture* texture : {before.get(), image.get(), after.get()}) {
        uploads.addQuad(texture, kWhite, translation(0, 0), Rect(0, 0, 8, 8));
    }
    render(*gl, uploads);

    // At one pixel a texel, every pixel is its texel: no half-texel drift.
    DrawList exact;
    exact.addQuad(image.get(), kWhite, translation(0, 0), Rect(0, 0, 8, 8));
    std::vector<uint8_t> rgba = render(*gl, exact);
    for (int x = 0; x < 4; ++x) {
        for (int y = kHeight - 4; y < kHeight; ++y) {
            Color4B seen = pixelOf(rgba, x, y);
            EXPECT_TRUE(seen.r == columns[x].r && seen.g == columns[x].g && seen.b == columns[x].b)
                << "pixel (" << x << ", " << y << ") is " << int(seen.r) << "," << int(seen.g) << ","
                << int(seen.b);
        }
    }
    // Enlarged between pixels, filtering reaches past the image's edges, where it reads the edges
    // again as a texture of its own would: never the blue beside it in the page.
    DrawList enlarged;
    // Four points become 4 * 37.3 * 0.5 = 74.6 pixels, or 18.65 pixels a texel, starting 1.65
    // pixels from the left. The odd numbers keep the edges off the pixel grid.
    enlarged.addQuad(image.get(), kWhite, AffineTransform{37.3f, 0, 0, 41.7f, 3.3f, 5.1f}, Rect(0, 0, 4, 4));
    rgba = render(*gl, enlarged);
    int blue = 0;
    // Neither the image nor the background has any blue, so the highest blue value of the whole
    // frame must stay 0.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        blue = std::max(blue, int(rgba[i + 2]));
    }
    EXPECT_EQ(blue, 0) << "the neighbours' blue bled in";
    // The centre of pixel 4 is 2.85 pixels into the image, about 0.15 of a texel. That is left of
    // the first texel's centre at 0.5, so filtering has only the repeated edge to mix in.
    EXPECT_EQ(pixelOf(rgba, 4, kHeight - 5).r, 255) << "the left edge is the red column, unblended";
}

TEST_F(Gles2RendererTest, ARunLongerThanOneCallTakesIsSplitAndDrawnWhole) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
    // 16-bit indices: one call takes at most 16,384 quads. The one after them, alone in its place,
    // must still be drawn.
    constexpr int kQuads = 16384 + 1;
    DrawList list;
    // Fills the first call exactly, with the quads all in one place. The last quad goes to pixel
    // column 100 and beyond, where only the second call can colour it.
    for (int i = 0; i + 1 < kQuads; ++i) {
        list.addQuad(a.get(), kWhite, translation(0, 0), Rect(0, 0, 100, 100));
    }
    list.addQuad(a.get(), kWhite, translation(200, 0), Rect(0, 0, 100, 100));
    std::vector<uint8_t> rgba = render(*gl, list);
    EXPECT_EQ(gl->getRenderer().getFrameStats().drawCalls, 2);
    EXPECT_EQ(pixelOf(rgba, 10, kHeight - 10).r, 255);
    EXPECT_EQ(pixelOf(rgba, 110, kHeight - 10).r, 255) << "the quad past the first call";
}

TEST_F(Gles2RendererTest, ImagesUploadOnceAndLabelsRasterOnceUntilTheyChange) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
    RefPtr<Texture> b = solidTexture("b", 2, 2, kGreen);
    RefPtr<Label> label = Label::createWithTTF("12", kFont, 30);
    // Run again after the text changes, so that the second list differs from the first only in the
    // label.
    auto fill = [&](DrawList& list) {
        list.addQuad(a.get(), kWhite, translation(0, 0), Rect(0, 0, 10, 10));
        list.addQuad(b.get(), kWhite, translation(20, 0), Rect(0, 0, 10, 10));
        addLabelRun(list, label.get(), 100, 100);
    };
    DrawList list;
    fill(list);
    render(*gl, list);
    // A copy, since the renderer's own counts move on with the frames drawn below.
    const RenderStats first = gl->getRenderer().getFrameStats();
    EXPECT_EQ(first.textureUploads, 2);
    EXPECT_EQ(first.labelRasters, 1);
    EXPECT_EQ(first.drawCalls, 2) << "two images of one page, and the label";
    for (int frame = 0; frame < 3; ++frame) {
        render(*gl, list);
        EXPECT_EQ(gl->getRenderer().getFrameStats().textureUploads, 0);
        EXPECT_EQ(gl->getRenderer().getFrameStats().labelRasters, 0);
    }
    label->setString("13");
    DrawList changed;
    fill(changed);
    render(*gl, changed);
    EXPECT_EQ(gl->getRenderer().getFrameStats().labelRasters, 1) << "a new text is rasterized again";
    // The total runs over all five frames, so the two uploads of the first were the only ones.
    EXPECT_EQ(gl->getRenderer().getTotalStats().textureUploads, 2);
}

TEST_F(Gles2RendererTest, AfterTheContextIsLostTexturesUploadAgainAndTheFrameIsTheSame) {
    MINIGAMES_GL_TARGET_OR_SKIP(gl, kWidth, kHeight);
    RefPtr<Texture> rows = twoRowTexture(128);
    RefPtr<Label> label = Label::createWithTTF("Go", kFont, 50);
    DrawList list;
    list.addQuad(rows.get(), kWhite, translation(0, 0), Rect(0, 0, 200, 200));
    addLabelRun(list, label.get(), 300, 300);
    const std::vector<uint8_t> before = render(*gl, list);

    // The surface goes with its context (an Android activity paused), then a new one comes.
    Gles2Renderer& renderer = gl->getRenderer();
    // From here until restoreContext() the renderer has no context, and a frame must pass without
    // drawing.
    renderer.forgetContext();
    render(*gl, list);
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 0) << "nothing is drawn without a context";
    // Nothing calls makeCurrent before restoreContext(), so the test relies on a new pbuffer
    // context being current as soon as it is made.
    std::unique_ptr<EglContext> replacement = EglContext::createPbuffer(kWidth, kHeight);
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(renderer.restoreContext());
    // The total goes on counting across the loss, so the new frame's share is the difference: one
    // upload, for the one image in the list.
    const int uploadsBefore = renderer.getTotalStats().textureUploads;
    const Viewport viewport{{kWidth, kHeight}, kScale, {0.0f, 0.0f}};
    // Drawn and read through the renderer rather than the target, so that the replacement's
    // pbuffer is used. The scale is the one render() uses and the offset is zero, or the two
    // pictures could not be equal.
    renderer.beginFrame(viewport);
    renderer.draw(list);
    renderer.endFrame();
    EXPECT_EQ(renderer.getTotalStats().textureUploads, uploadsBefore + 1);
    EXPECT_EQ(renderer.getFrameStats().labelRasters, 0) << "the label atlas keeps its rasters in memory";
    std::vector<uint8_t> after;
    renderer.readPixels(after);
    // A root-mean-square of exactly 0 leaves no colour channel of any pixel different.
    EXPECT_EQ(rmsDifference(before, after), 0.0);

    // The target's own context becomes current again for the renderer's clean-up there: the
    // texture handles of the replacement context are taken back first.
    renderer.forgetContext();
    replacement.reset();
    ASSERT_TRUE(gl->getContext().makeCurrent());
    ASSERT_TRUE(renderer.restoreContext());
}

} // namespace
