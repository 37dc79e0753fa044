/*
 * Draws hand-built lists of quads and labels into an offscreen SDL target and checks what comes
 * out: single pixels, whole images, counters of draw calls, uploads and label rasters, and logged
 * lines. The fixture gives each test a fresh 360 x 640 target and a sink that gathers the log, and
 * takes both down in a fixed order. Simple scenes are compared with known colours. Prepared and
 * mirrored copies are compared byte for byte with the same list drawn by the same renderer with
 * its shortcuts off. Tests about caching draw several frames in a row, since a kept copy only
 * comes into play after the first one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlOffscreenTarget.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"
#include "engine/scene/Label.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/MemoryCap.h"
#include "tests/support/TestTextures.h"

using namespace engine;

namespace {

// Read from the machine the tests run on, so the label tests that expect ink need this font
// installed there.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Alpha is left out of the comparison, so a pixel with the right colour and another alpha counts
// as near.
bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Returns an AssertionResult instead of a bool so that a failure prints the place and both
// colours. The int casts make the channels print as numbers and not as characters.
testing::AssertionResult pixelIs(const SdlOffscreenTarget& target, int x, int y, Color4B expected) {
    Color4B seen = target.pixelAt(x, y);
    if (near(seen, expected)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(seen.r) << ","
                                       << int(seen.g) << "," << int(seen.b) << ", expected "
                                       << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The target of 360 x 640 pixels at half scale shows 720 x 1280 design points. With the origin at
// the bottom left, a point (x, y) lies x / 2 pixels from the left and y / 2 pixels above the
// bottom, which is why expected rows are often written as 640 minus a height.
class SdlRendererTest : public testing::Test {
protected:
    // The sink goes in before the target is made, so lines logged during its creation are gathered
    // too. A failed ASSERT here keeps the test body from running with a null target.
    void SetUp() override {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
        target = SdlOffscreenTarget::create(360, 640);
        ASSERT_TRUE(target);
    }
    // The order matters: the renderer goes first, then what the pool still holds, and the sink
    // last. The sink captures this fixture, so it must be replaced before logLines is destroyed,
    // yet stay while the teardown can still log.
    void TearDown() override {
        target.reset();
        AutoreleasePool::getInstance().drain();
        setLogSink({});
    }

    /// A frame at half scale: a design point is half a pixel, as on a 360 x 640 screen.
    void render(const DrawList& list) { target->renderFrame(list, kScale); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one.
    int logCount(const std::string& fragment) const {
        int count = 0;
        for (const std::string& line : logLines) {
            count += line.find(fragment) != std::string::npos;
        }
        return count;
    }

    static constexpr float kScale = 0.5f;
    std::unique_ptr<SdlOffscreenTarget> target;
    std::vector<std::string> logLines;
};

TEST_F(SdlRendererTest, QuadsFarLargerThanTheScreenAreClippedToItAndDrawWithinAMemoryCap) {
    // A particle of the given size (points) around a centre, upright or turned by 30 degrees, drawn in
    // frames in a row, as a kept one is.
    struct Case {
        float size;
        Vec2 centre;
        bool turned;
        bool coversTheScreen;
    };
    // At half scale 20000 points are 10000 pixels a side, about 400 MB at four bytes a pixel.
    // 46000 points are 23000 pixels a side, over 2 GB, so from there on a copy stretched whole
    // could not fit under the cap. 3e38 is close to the largest float. The quad of 1e9 points
    // centred at -5e8 ends at x = 0, just beside the screen.
    const Case cases[] = {
        {20000, {360, 640}, false, true},   {46000, {360, 640}, false, true},
        {100000, {360, 640}, false, true},  {3e38f, {360, 640}, false, true},
        {100000, {360, 640}, true, true},   {64, {3e38f, 640}, false, false},
        {1e9f, {-5e8f, 640}, false, false}, {8, {360, 640}, false, false},
    };
    RefPtr<Texture> spark = solidTexture("spark", 64, 64, kGreen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.turned ? " turned" : ""));
        const float cosine = c.turned ? std::cos(0.5236f) : 1.0f;
        const float sine = c.turned ? std::sin(0.5236f) : 0.0f;
        // Half the side is what the translation below takes back. For an upright quad of 20000
        // points around x = 360 it is 360 - 10000 = -9640, so the quad runs from -9640 to 10360
        // and its middle is at 360 again.
        const float half = c.size / 2;
        // The rectangle's centre lands on c.centre whatever the turn.
        const AffineTransform place{cosine,
                                    sine,
                                    -sine,
                                    cosine,
                                    c.centre.x - cosine * half + sine * half,
                                    c.centre.y - sine * half - cosine * half};
        DrawList list;
        list.addQuad(spark.get(), kWhite, place, Rect(0, 0, c.size, c.size));
        // The cap is 2^30 bytes. Three frames run under it because a quad may be drawn plainly at
        // first and from a kept copy later, and both ways must stay within the cap.
        const CappedRun run = runWithMemoryCap(size_t{1} << 30, [&] {
            for (int frame = 0; frame < 3; ++frame) {
                render(list);
            }
            return true;
        });
        EXPECT_TRUE(run.ok) << run.how;
        // The pixels checked below come from these frames, drawn outside the capped run, so the
        // check does not rest on what that run left in the target.
        render(list);
        render(list);
        // The centre and two opposite corners stand for the whole screen. Cases that do not cover
        // it are only asked to finish under the cap.
        if (c.coversTheScreen) {
            EXPECT_TRUE(pixelIs(*target, 180, 320, kGreen)) << "the huge particle is still drawn";
            EXPECT_TRUE(pixelIs(*target, 0, 0, kGreen));
            EXPECT_TRUE(pixelIs(*target, 359, 639, kGreen));
        }
    }
}

TEST_F(SdlRendererTest, DesignPointsMapToPixelsWithTheOriginBottomLeft) {
    DrawList list;
    list.addQuad(nullptr, kRed, translation(0, 0), Rect(0, 0, 100, 200));
    // Ends exactly at the top right of the screen, 720 x 1280 points. In pixels it starts at
    // column 310 and fills rows 0 to 49, so (359, 0) is its outer corner and (312, 48) lies just
    // inside the opposite one.
    list.addQuad(nullptr, kBlue, translation(620, 1180), Rect(0, 0, 100, 100));
    render(list);
    // 100 x 200 points at the bottom left are 50 x 100 pixels ending on the last row.
    EXPECT_TRUE(pixelIs(*target, 0, 639, kRed));
    // The far corner of the red quad: 100 / 2 = 50 columns make 49 the last, and 640 - 200 / 2 =
    // 540 is the top row. The two black pixels after it lie a few pixels outside, leaving room for
    // rounding at the edge.
    EXPECT_TRUE(pixelIs(*target, 49, 540, kRed));
    EXPECT_TRUE(pixelIs(*target, 52, 639, kBlack));
    EXPECT_TRUE(pixelIs(*target, 0, 536, kBlack));
    EXPECT_TRUE(pixelIs(*target, 359, 0, kBlue));
    EXPECT_TRUE(pixelIs(*target, 312, 48, kBlue));
    EXPECT_TRUE(pixelIs(*target, 180, 320, kBlack));
}

TEST_F(SdlRendererTest, AnOffsetMovesTheDesignOriginForShortcutsAndGeometryAlike) {
    // The window's bars: the origin 40 pixels right of the left edge and 30 above the bottom one.
    DrawList list;
    list.addQuad(nullptr, kRed, translation(0, 0), Rect(0, 0, 100, 200));
    for (bool shortcuts : {false, true}) {
        target->getRenderer().setShortcuts(shortcuts);
        // The frame is driven by hand here because render() passes no offset. The quad's left edge
        // moves to column 40 and its bottom edge to 640 - 30 = 610, so it fills columns 40 to 89
        // and rows 510 to 609.
        target->getRenderer().beginFrame(Viewport{{360, 640}, kScale, {40, 30}});
        target->getRenderer().draw(list);
        target->getRenderer().endFrame();
        const char* name = shortcuts ? "shortcuts" : "geometry";
        // Two opposite corners inside the quad, then one pixel past its left, bottom and right
        // sides, so a shift of a few pixels in either path shows.
        EXPECT_TRUE(pixelIs(*target, 40, 609, kRed)) << name;
        EXPECT_TRUE(pixelIs(*target, 89, 510, kRed)) << name;
        EXPECT_TRUE(pixelIs(*target, 39, 609, kBlack)) << name;
        EXPECT_TRUE(pixelIs(*target, 40, 611, kBlack)) << name;
        EXPECT_TRUE(pixelIs(*target, 91, 560, kBlack)) << name;
    }
}

TEST_F(SdlRendererTest, TextureRowsRunFromTheTopAndColourModulatesWithStraightAlpha) {
    RefPtr<Texture> rows = twoRowTexture();
    RefPtr<Texture> white = solidTexture("white", 4, 4, kWhite);
    DrawList list;
    list.addQuad(rows.get(), kWhite, translation(0, 0), Rect(0, 0, 200, 200));
    // Half-transparent yellow over a blue floor: straight alpha blends to the midpoint.
    list.addQuad(nullptr, kBlue, translation(400, 0), Rect(0, 0, 200, 200));
    // With alpha 128, red and green become 255 * 128 / 255 = 128, and the blue floor keeps 255 *
    // 127 / 255 = 127. Premultiplied handling would not darken the yellow and would give about 255
    // there.
    list.addQuad(white.get(), Color4B{255, 255, 0, 128}, translation(400, 0), Rect(0, 0, 200, 200));
    render(list);
    // The image is 100 pixels high, so 80 pixels above the bottom is in its top row and 20 pixels
    // above is in its bottom row.
    EXPECT_TRUE(pixelIs(*target, 50, 640 - 80, kRed));
    EXPECT_TRUE(pixelIs(*target, 50, 640 - 20, kGreen));
    Color4B blended = target->pixelAt(250, 640 - 50);
    EXPECT_TRUE(near(blended, Color4B{128, 128, 127, 255}, 3))
        << int(blended.r) << "," << int(blended.g) << "," << int(blended.b);
}

TEST_F(SdlRendererTest, RotatedAndMirroredQuadsKeepTheirCorners) {
    RefPtr<Texture> rows = twoRowTexture();
    DrawList list;
    // A quarter turn clockwise about the origin, then moved up: the image's top row (red) faces right.
    AffineTransform quarterTurn{0, -1, 1, 0, 100, 300};
    // The transform sends (x, y) to (y + 100, 300 - x), so the quad fills points 100 to 300 both
    // ways, columns 50 to 149. Column 60 comes from y = 20, in the green bottom row, and column
    // 140 from y = 180, in the red top row.
    list.addQuad(rows.get(), kWhite, quarterTurn, Rect(0, 0, 200, 200));
    // Mirrored vertically by swapping the texture rows: green on top.
    list.addQuad(rows.get(), kWhite, translation(400, 0), Rect(0, 0, 200, 200), {0, 1}, {1, 0});
    render(list);
    EXPECT_TRUE(pixelIs(*target, 50 + 10, 640 - 100, kGreen));
    EXPECT_TRUE(pixelIs(*target, 50 + 90, 640 - 100, kRed));
    EXPECT_TRUE(pixelIs(*target, 250, 640 - 80, kGreen));
    EXPECT_TRUE(pixelIs(*target, 250, 640 - 20, kRed));
}

TEST_F(SdlRendererTest, QuadsOfOneTextureShareADrawCallUnlessTheOrderShows) {
    RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
    RefPtr<Texture> b = solidTexture("b", 2, 2, kGreen);
    RefPtr<Texture> empty = Texture::create("missing", 0, 0, {});
    struct Quad {
        const Texture* texture;
        float x; // points; every quad is 100 x 100 at the bottom
    };
    // atFirstPixel is read at (10, 630), which only quads at x = 0 cover: one at 50 starts at
    // column 25. It therefore shows which of the quads at 0 was drawn last.
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
        Color4B atFirstPixel;
    };
    // A quad may join an earlier batch only if nothing between them overlaps what moves. In "the
    // last one stays on top" the second a covers 100 to 200 and meets b at 50 to 150, so it needs
    // its own call. The last b covers 0 to 100, only touches that a, and joins the earlier b:
    // three calls. With that a at 200 instead, nothing meets it and two calls do.
    const Case cases[] = {
        {"one texture", {{a.get(), 0}, {a.get(), 0}, {a.get(), 200}}, 1, kRed},
        {"two runs", {{a.get(), 0}, {a.get(), 200}, {b.get(), 400}, {b.get(), 0}}, 2, kGreen},
        {"apart, a texture comes back into its batch",
         {{a.get(), 0}, {b.get(), 200}, {a.get(), 400}},
         2,
         kRed},
        {"a batch moves past what it does not touch",
         {{a.get(), 0}, {b.get(), 200}, {b.get(), 400}, {a.get(), 400}},
         2,
         kRed},
        {"overlapping, the order is kept", {{a.get(), 0}, {b.get(), 0}, {a.get(), 0}}, 3, kRed},
        {"batched apart, the last one still lands on top",
         {{a.get(), 0}, {b.get(), 50}, {a.get(), 200}, {b.get(), 0}},
         2,
         kGreen},
        {"overlapping, the last one stays on top",
         {{a.get(), 0}, {b.get(), 50}, {a.get(), 100}, {b.get(), 0}},
         3,
         kGreen},
        {"solid quads batch too", {{nullptr, 0}, {nullptr, 200}, {a.get(), 0}}, 2, kRed},
        {"an empty image draws nothing", {{a.get(), 0}, {empty.get(), 0}, {a.get(), 200}}, 1, kRed},
    };
    // Batches are what quads without a shortcut get (turned ones, labels); upright ones show it here.
    target->getRenderer().setShortcuts(false);
    for (const Case& c : cases) {
        DrawList list;
        for (const Quad& quad : c.quads) {
            list.addQuad(quad.texture, kWhite, translation(quad.x, 0), Rect(0, 0, 100, 100));
        }
        render(list);
        // The counters are those of the last frame alone, so each case starts from zero. The clear
        // is not among the draw calls.
        EXPECT_EQ(target->getRenderer().getFrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_TRUE(pixelIs(*target, 10, 630, c.atFirstPixel)) << c.name;
    }
}

TEST_F(SdlRendererTest, TheClearIsSkippedOnlyUnderAnOpaqueQuadThatCoversTheScreen) {
    RefPtr<Texture> opaque = solidTexture("opaque", 4, 4, kBlue);
    struct Case {
        const char* name;
        const Texture* texture;
        Color4B color;
        Rect rect; // points: the screen is 720 x 1280
        Color4B atTopRight;
    };
    // The top right pixel tells whether the clear ran. A quad 719 points wide leaves half of the
    // last column open, and one four points low leaves the two top rows open; both must show
    // black. The translucent ones must give 128 blue over black, where a leftover red frame would
    // add about 127 red.
    const Case cases[] = {
        {"a solid quad one point short", nullptr, kBlue, Rect(0, 0, 719, 1280), kBlack},
        {"a translucent solid quad", nullptr, Color4B{0, 0, 255, 128}, Rect(0, 0, 720, 1280),
         Color4B{0, 0, 128, 255}},
        {"a faded image", opaque.get(), Color4B{255, 255, 255, 128}, Rect(0, 0, 720, 1280),
         Color4B{0, 0, 128, 255}},
        {"an image four points low", opaque.get(), kWhite, Rect(0, -4, 720, 1280), kBlack},
        {"a covering image", opaque.get(), kWhite, Rect(-10, -10, 740, 1300), kBlue},
    };
    for (const Case& c : cases) {
        DrawList red;
        // Fills the target with red first, so a clear skipped by mistake leaves red behind instead
        // of a black that looks right.
        red.addQuad(nullptr, kRed, translation(0, 0), Rect(0, 0, 720, 1280));
        render(red);
        DrawList list;
        list.addQuad(c.texture, c.color, translation(0, 0), c.rect);
        for (int frame = 0; frame < 3; ++frame) { // the image is kept stretched from the second on
            render(list);
            EXPECT_TRUE(pixelIs(*target, 359, 0, c.atTopRight)) << c.name << ", frame " << frame;
        }
    }
}

/// A 100 x 100 image in bands: transparent rows, rows half see-through with clear ends, opaque rows.
RefPtr<Texture> hillTexture() {
    constexpr int kSide = 100;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // In the middle band alpha runs from 3 * 10 = 30 to 3 * 80 = 240, so it stays within a
            // byte and is never fully opaque. The transparent pixels carry colour as well, so a
            // copy that ignores alpha shows at once.
            uint8_t alpha = y < 30 ? 0 : y < 60 ? uint8_t(x < 10 || x > 80 ? 0 : 3 * x) : 255;
            pixels.insert(pixels.end(), {uint8_t(2 * x), 200, uint8_t(2 * y), alpha});
        }
    }
    return Texture::create("hill", kSide, kSide, std::move(pixels));
}

TEST_F(SdlRendererTest, PreparedCopiesDrawWhatSdlDrew) {
    RefPtr<Texture> rows = twoRowTexture();
    RefPtr<Texture> hill = hillTexture();
    struct Case {
        const char* name;
        const Texture* texture;
        Color4B color;
        Rect rect; // points, at half a pixel each
    };
    // The hill is 100 pixels a side, so 200 points at half scale is its own size. The odd
    // positions and sizes land on half pixels, for example 333 / 2 = 166.5, where two ways of
    // rounding would differ.
    const Case cases[] = {
        {"stretched, overhanging the left edge", rows.get(), kWhite, Rect(-37, 100, 333, 333)},
        {"in bands at its own size", hill.get(), kWhite, Rect(101, 301, 200, 200)},
        {"in bands, stretched", hill.get(), kWhite, Rect(-51, 301, 457, 391)},
        {"in bands, faded and tinted", hill.get(), Color4B{255, 128, 60, 150}, Rect(101, 301, 457, 391)},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.addQuad(nullptr, kBlue, translation(0, 0), Rect(0, 0, 720, 1280));
        list.addQuad(c.texture, c.color, translation(0, 0), c.rect);
        // Set anew for each case, because the case before leaves the shortcuts on. The picture
        // drawn without them is the reference, and the comparison takes no tolerance: one
        // differing byte fails.
        target->getRenderer().setShortcuts(false);
        render(list);
        const std::vector<uint8_t> reference = target->pixels();
        target->getRenderer().setShortcuts(true);
        for (int frame = 0; frame < 3; ++frame) { // prepared from the second frame on
            render(list);
            EXPECT_TRUE(target->pixels() == reference) << c.name << ", frame " << frame;
        }
    }
}

TEST_F(SdlRendererTest, ASpriteThatKeepsChangingSizeStopsAllocatingOnceItsOldSizesAreDropped) {
    // A growing effect: a new size every frame, so no size is ever prepared, but each is looked up.
    RefPtr<Texture> hill = hillTexture();
    // Kept outside the loop and cleared each frame, so that a new list's own memory does not count
    // as the renderer's.
    DrawList list;
    long before = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 300) { // the sizes of the first 120 frames or more have been dropped by now
            before = AllocationCounter::total();
        }
        list.clear();
        list.addQuad(nullptr, kBlue, translation(0, 0), Rect(0, 0, 720, 1280));
        const auto side = static_cast<float>(100 + frame);
        list.addQuad(hill.get(), kWhite, translation(0, 0), Rect(50, 50, side, side));
        render(list);
    }
    // Covers the last 100 frames, building the list included. Each of them still brings a size not
    // seen before, so storage has to be reused and not merely left alone.
    EXPECT_EQ(AllocationCounter::total() - before, 0);
}

/// An opaque 37 x 23 image whose every pixel differs from its neighbours.
RefPtr<Texture> gradientTexture() {
    constexpr int kWide = 37;
    constexpr int kHigh = 23;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            // The largest values are 7 * 36 = 252, 11 * 22 = 242 and 3 * 36 + 5 * 22 = 218, so no
            // channel wraps around. A copy taken one pixel off differs by 7 in red or 11 in green.
            pixels.insert(pixels.end(), {uint8_t(7 * x), uint8_t(11 * y), uint8_t(3 * x + 5 * y), 255});
        }
    }
    return Texture::create("gradient", kWide, kHigh, std::move(pixels));
}

TEST_F(SdlRendererTest, MirroredQuadsDrawWhatSdlDrew) {
    RefPtr<Texture> gradient = gradientTexture();
    struct Case {
        const char* name;
        AffineTransform transform;
        Color4B color;
    };
    const Case cases[] = {
        {"mirrored left to right", {-1, 0, 0, 1, 300.5f, 100.25f}, kWhite},
        {"mirrored upside down", {1, 0, 0, -1, 33.3f, 700.7f}, kWhite},
        {"mirrored both ways", {-1, 0, 0, -1, 500, 900}, kWhite},
        {"mirrored over the left edge", {-1, 0, 0, 1, 150, 400}, kWhite},
        {"mirrored and tinted", {-1, 0, 0, 1, 300, 100}, Color4B{200, 100, 255, 255}},
        {"mirrored and faded", {1, 0, 0, -1, 300, 700}, Color4B{255, 255, 255, 100}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.addQuad(nullptr, kBlue, translation(0, 0), Rect(0, 0, 720, 1280));
        // The texture range 0.1 to 0.9 cuts the 37 columns at 3.7 and 33.3, and 261 x 187 points
        // are 130.5 x 93.5 pixels, so neither the source nor the destination falls on whole
        // pixels.
        list.addQuad(gradient.get(), c.color, c.transform, Rect(0, 0, 261, 187), {0.1f, 0}, {0.9f, 1});
        target->getRenderer().setShortcuts(false);
        render(list);
        const std::vector<uint8_t> reference = target->pixels();
        target->getRenderer().setShortcuts(true);
        render(list);
        EXPECT_TRUE(target->pixels() == reference) << c.name;
    }
}

TEST_F(SdlRendererTest, AStretchDiesWithItsTexture) {
    // Three frames, so that the stretched copy is both made and drawn from before the texture
    // goes.
    auto drawFor3Frames = [this](const Texture* texture) {
        DrawList list;
        list.addQuad(texture, kWhite, translation(0, 0), Rect(0, 0, 300, 300));
        for (int frame = 0; frame < 3; ++frame) {
            render(list);
        }
    };
    {
        RefPtr<Texture> red = solidTexture("red", 2, 2, kRed);
        drawFor3Frames(red.get());
        EXPECT_TRUE(pixelIs(*target, 10, 630, kRed));
        // Lets go of what the pool holds while red still holds its own reference, so the texture
        // dies at the end of this block and not at some later drain.
        AutoreleasePool::getInstance().drain();
    }
    // Likely at the freed texture's address, with a handle where the old one was.
    RefPtr<Texture> green = solidTexture("green", 2, 2, kGreen);
    // The same size and place as the red quad: a stretch still found under the old texture's
    // address or handle would draw red here.
    drawFor3Frames(green.get());
    EXPECT_TRUE(pixelIs(*target, 10, 630, kGreen));
}

TEST_F(SdlRendererTest, EachTextureIsUploadedOnceAndReleasedWithTheRenderer) {
    RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
    RefPtr<Texture> b = solidTexture("b", 2, 2, kGreen);
    DrawList list;
    list.addQuad(a.get(), kWhite, translation(0, 0), Rect(0, 0, 10, 10));
    list.addQuad(b.get(), kWhite, translation(20, 0), Rect(0, 0, 10, 10));
    list.addQuad(a.get(), kWhite, translation(40, 0), Rect(0, 0, 10, 10));
    render(list);
    // Three quads but two textures: the second use of a must find the upload of the first.
    EXPECT_EQ(target->getRenderer().getFrameStats().textureUploads, 2);
    for (int frame = 0; frame < 3; ++frame) {
        render(list);
        EXPECT_EQ(target->getRenderer().getFrameStats().textureUploads, 0);
    }
    EXPECT_NE(a->getBackendHandle(), nullptr);
    // The textures outlive the renderer here, so their handles must be cleared with it, or they
    // would point to something already destroyed. TearDown resets the empty pointer again, which
    // does nothing.
    target.reset();
    EXPECT_EQ(a->getBackendHandle(), nullptr);
    EXPECT_EQ(b->getBackendHandle(), nullptr);
}

TEST_F(SdlRendererTest, ATextureThatDiesBeforeTheRendererIsForgotten) {
    DrawList list;
    {
        RefPtr<Texture> a = solidTexture("a", 2, 2, kRed);
        list.addQuad(a.get(), kWhite, translation(0, 0), Rect(0, 0, 10, 10));
        render(list);
        AutoreleasePool::getInstance().drain();
    }
    RefPtr<Texture> b = solidTexture("b", 2, 2, kGreen);
    // A new list, because the first one was filled with a texture that is now gone and must not be
    // drawn again.
    DrawList next;
    next.addQuad(b.get(), kWhite, translation(0, 0), Rect(0, 0, 10, 10));
    render(next);
    // The total runs over both frames: one upload for a and one for b. If b were taken for the
    // dead texture, the count would stay at 1.
    EXPECT_EQ(target->getRenderer().getTotalStats().textureUploads, 2);
    EXPECT_TRUE(pixelIs(*target, 2, 638, kGreen));
}

TEST_F(SdlRendererTest, ATextureMovesBetweenRenderersAndDrawsInEach) {
    auto other = SdlOffscreenTarget::create(100, 100);
    ASSERT_TRUE(other);
    RefPtr<Texture> rows = twoRowTexture();
    DrawList list;
    list.addQuad(rows.get(), kWhite, translation(0, 0), Rect(0, 0, 100, 100));
    // The second round brings the texture back to a renderer that has already had it once, after
    // the other one took it over.
    for (int round = 0; round < 2; ++round) {
        render(list);
        // At half scale the quad is 50 pixels high, so 40 pixels up is in the red top row. The
        // other target draws it at full scale over all its 100 rows, so row 99 is in the green
        // bottom row.
        EXPECT_TRUE(pixelIs(*target, 10, 640 - 40, kRed));
        other->renderFrame(list, 1.0f);
        EXPECT_TRUE(pixelIs(*other, 10, 99, kGreen));
    }
}

class SdlLabelTest : public SdlRendererTest {
protected:
    // The anchor at zero makes a label's position the bottom left corner of its box. A dimension
    // of zero leaves that side to be sized by the text.
    RefPtr<Label> makeLabel(const std::string& text, Size dimensions = Size::ZERO,
                            TextHAlignment alignment = TextHAlignment::LEFT) {
        RefPtr<Label> label = Label::createWithTTF(text, kFont, 40, dimensions, alignment);
        label->setAnchorPoint(Vec2::ZERO);
        return label;
    }
    // Visits each label as if its parent changed nothing: identity transform, full opacity and
    // white. What shows is then the label's own state.
    void renderLabels(const std::vector<Label*>& labels) {
        DrawList list;
        for (Label* label : labels) {
            label->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
        }
        render(list);
    }
    /// Pixels in the box (in pixels, top-left origin) that are not black.
    int inkIn(int left, int top, int right, int bottom) const {
        int ink = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Color4B pixel = target->pixelAt(x, y);
                // The threshold on the sum of the channels leaves out the faintest edge pixels:
                // (20, 20, 20) adds up to 60 and is not ink yet.
                ink += pixel.r + pixel.g + pixel.b > 60;
            }
        }
        return ink;
    }
};

TEST_F(SdlLabelTest, ALabelIsRasterizedOnceUntilItsTextChanges) {
    RefPtr<Label> score = makeLabel("Score 10");
    RefPtr<Label> title = makeLabel("Title");
    title->setPosition(0, 600);
    renderLabels({score.get(), title.get()});
    EXPECT_EQ(target->getRenderer().getFrameStats().labelRasters, 2);
    EXPECT_EQ(target->getRenderer().getFrameStats().drawCalls, 2);
    for (int frame = 0; frame < 3; ++frame) {
        // Moves the score by 0, 5 and 10 pixels: a new position must reuse the raster.
        score->setPosition(static_cast<float>(frame * 10), 0);
        renderLabels({score.get(), title.get()});
        EXPECT_EQ(target->getRenderer().getFrameStats().labelRasters, 0);
    }
    score->setString("Score 11");
    renderLabels({score.get(), title.get()});
    // One and not two: the unchanged title keeps its raster.
    EXPECT_EQ(target->getRenderer().getFrameStats().labelRasters, 1);
}

TEST_F(SdlLabelTest, ColourAndOpacityTintTheRasterWithoutRedoingIt) {
    RefPtr<Label> label = makeLabel("MMMM");
    // Drawn in white first so that the raster exists. Otherwise the red frame would have to make
    // one and the count below could not be 0.
    renderLabels({label.get()});
    label->setTextColor(Color4B{255, 0, 0, 255});
    renderLabels({label.get()});
    EXPECT_EQ(target->getRenderer().getFrameStats().labelRasters, 0);
    bool sawRed = false;
    bool sawOther = false;
    for (int y = 600; y < 640; ++y) {
        for (int x = 0; x < 100; ++x) {
            Color4B pixel = target->pixelAt(x, y);
            // Smoothed edges of red text on black only have less red, with green and blue still
            // near zero. Any pixel above 30 in those two is therefore white left from the raster.
            sawRed = sawRed || (pixel.r > 200 && pixel.g < 30);
            sawOther = sawOther || pixel.g > 30 || pixel.b > 30;
        }
    }
    EXPECT_TRUE(sawRed);
    EXPECT_FALSE(sawOther);
}

TEST_F(SdlLabelTest, AlignmentPlacesTheTextInsideItsBox) {
    struct Case {
        TextHAlignment alignment;
        bool inkLeft;
        bool inkRight;
    };
    const Case cases[] = {{TextHAlignment::LEFT, true, false}, {TextHAlignment::RIGHT, false, true}};
    for (const Case& c : cases) {
        RefPtr<Label> label = makeLabel("Hi", Size(600, 100), c.alignment);
        renderLabels({label.get()});
        // The 600 x 100 point box is the bottom 300 x 50 pixels.
        EXPECT_EQ(inkIn(0, 590, 100, 640) > 0, c.inkLeft) << static_cast<int>(c.alignment);
        EXPECT_EQ(inkIn(200, 590, 300, 640) > 0, c.inkRight) << static_cast<int>(c.alignment);
        // Nothing may be drawn above the box. It starts at row 590, and the ten rows above that
        // are left unchecked.
        EXPECT_EQ(inkIn(0, 0, 360, 580), 0);
    }
}

TEST_F(SdlLabelTest, AWrappedLabelDrawsEveryLineInItsBox) {
    RefPtr<Label> label = makeLabel("one two three four", Size(200, 0));
    // Fatal, since one line would make the top and bottom checks look at the same rows, and the
    // count is a divisor below.
    ASSERT_GT(label->getLineCount(), 1);
    renderLabels({label.get()});
    float boxTop = label->getContentSize().height * kScale; // pixels above the bottom
    int lineHeight = static_cast<int>(boxTop) / label->getLineCount();
    EXPECT_GT(inkIn(0, 640 - lineHeight, 100, 640), 0);
    EXPECT_GT(inkIn(0, 640 - static_cast<int>(boxTop), 100, 640 - static_cast<int>(boxTop) + lineHeight), 0);
    EXPECT_EQ(inkIn(101, 0, 360, 640), 0);
}

TEST_F(SdlLabelTest, AnUnreadableFontIsNamedOnceAndDrawsNothing) {
    // The engine measures such a label 0 x 0; the renderer is handed one with a box anyway.
    RefPtr<Label> label = Label::createWithTTF("lost", "/nonexistent/font.ttf", 40);
    DrawList list;
    // The entry is filled by hand in place of a visit. It points to body and font, so both strings
    // must live until the last render.
    DrawText& text = list.addText(label.get());
    const std::string body = "lost";
    const std::string font = "/nonexistent/font.ttf";
    text.text = &body;
    text.fontPath = &font;
    text.fontSize = 40;
    text.contentSize = Size(100, 50);
    for (int frame = 0; frame < 3; ++frame) {
        render(list);
    }
    // Three frames but one line: the failure has to be remembered, or every frame would try the
    // font and log again.
    EXPECT_EQ(logCount("text-9780: cannot read the font /nonexistent/font.ttf"), 1);
    EXPECT_EQ(target->getRenderer().getFrameStats().drawCalls, 0);
    EXPECT_EQ(inkIn(0, 0, 360, 640), 0);
}

} // namespace
