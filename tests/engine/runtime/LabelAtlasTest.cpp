// The label atlas and its text rasterizer: what a label costs to draw, where its raster lies in the
// page, and what the page does when it fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/LabelAtlas.h"
#include "engine/runtime/LabelRasterizer.h"
#include "engine/scene/Label.h"
#include "tests/support/ProcessAllocationCounter.h"

using namespace engine;

namespace {

// An absolute path, so these tests need this font installed on the machine that runs them.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Leaves the page ample room in the tests that are not about a full page.
constexpr int kLargestTexture = 4096;

/// The raster of text at pixelSize with the lines a label of that size and box width measures.
LabelBitmap rasterOfLabel(const std::string& text, int pixelSize, float width, TextHAlignment alignment) {
    // The label measures and breaks the text, and the rasterizer is handed those lines instead of
    // wrapping again. A width of 0 means no wrapping. The RefPtr keeps the label, and with it the
    // lines, alive until the raster is done.
    RefPtr<Label> label = Label::createWithTTF(text, kFont, static_cast<float>(pixelSize), Size(width, 0));
    LabelRasterizer rasterizer;
    LabelBitmap bitmap;
    EXPECT_TRUE(rasterizer.rasterize(text, kFont, pixelSize, label->getLines(), alignment, bitmap)) << text;
    return bitmap;
}

// Holds the labels and log lines of one test. Labels made through label() live until TearDown, so
// tests can pass plain pointers around and show, hide and show a label again without its being
// freed.
class LabelAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The references held here go first, then those waiting in the autorelease pool, so that
        // no label of this test reaches the next. The sink goes last, which keeps it in place
        // while labels are destroyed, but still before the fixture it captures.
        labels.clear();
        AutoreleasePool::getInstance().drain();
        setLogSink({});
    }

    // The pointer stays valid when the vector grows, since growth moves the RefPtrs and not the
    // labels they point to.
    Label* label(const std::string& text, float size = 40) {
        labels.emplace_back(Label::createWithTTF(text, kFont, size));
        return labels.back().get();
    }
    /// One frame's text runs of the labels, as their draws add them.
    static DrawList runsOf(const std::vector<Label*>& shown) {
        // The order of shown is the order of the runs, and the tests rely on it: after place(),
        // regionOf(i) is the region of shown[i].
        DrawList list;
        for (Label* shownLabel : shown) {
            shownLabel->visit(list, AffineTransform::IDENTITY, true, 255, Color3B::WHITE);
        }
        return list;
    }
    static LabelBitmap rasterOf(const std::string& text, int pixelSize) {
        return rasterOfLabel(text, pixelSize, 0, TextHAlignment::LEFT);
    }
    /// The page's pixels of region, row by row.
    static std::vector<uint8_t> pixelsOf(const LabelAtlas& atlas, const LabelAtlasRegion& region) {
        std::vector<uint8_t> pixels;
        for (int y = region.y; y < region.y + region.height; ++y) {
            // Coverage is one byte per pixel, row after row, so row y begins at y times the page
            // width. The cast makes the product a ptrdiff_t before it is added to the iterator.
            auto row =
                atlas.getCoverage().begin() + static_cast<std::ptrdiff_t>(y) * atlas.getWidth() + region.x;
            pixels.insert(pixels.end(), row, row + region.width);
        }
        return pixels;
    }
    /// Whether two regions, each with the pixel around it, share a pixel.
    static bool touch(const LabelAtlasRegion& a, const LabelAtlasRegion& b) {
        // Grows both regions by one pixel on every side and tests the half-open ranges for overlap
        // on both axes. With a at x 1 and width 10, the grown a ends before 12. A b at x 12 grows
        // to start at 11 and touches; a b at x 13 starts at 12 and does not, which leaves two free
        // pixels between the rasters.
        return a.x - 1 < b.x + b.width + 1 && b.x - 1 < a.x + a.width + 1 && a.y - 1 < b.y + b.height + 1 &&
               b.y - 1 < a.y + a.height + 1;
    }
    /// Every placed region holds its label's raster with a transparent pixel around it, and none
    /// comes near another.
    static void expectPlacedApart(const LabelAtlas& atlas, const std::vector<Label*>& shown, float scale) {
        for (size_t i = 0; i < shown.size(); ++i) {
            const LabelAtlasRegion& region = atlas.regionOf(i);
            // A width of 0 marks a label that was not placed. The assertion leaves this helper
            // only; the calling test goes on.
            ASSERT_GT(region.width, 0) << shown[i]->getString();
            // The callers pass scale 1 with sizes 30 and 40, so the cast drops nothing. The test
            // that does scale its labels rounds with lround instead.
            const LabelBitmap raster =
                rasterOf(shown[i]->getString(), static_cast<int>(shown[i]->getFontSize() * scale));
            EXPECT_EQ(region.width, raster.width);
            EXPECT_EQ(region.height, raster.height);
            EXPECT_EQ(pixelsOf(atlas, region), raster.coverage) << shown[i]->getString();
            // A region at x 1 gives a ring starting at column 0. The reads below are not
            // bounds-checked, so this relies on regions keeping at least one pixel away from the
            // page's own edge.
            const LabelAtlasRegion around{region.x - 1, region.y - 1, region.width + 2, region.height + 2};
            int border = 0;
            for (int y = around.y; y < around.y + around.height; ++y) {
                for (int x = around.x; x < around.x + around.width; ++x) {
                    const bool edge = y == around.y || y == around.y + around.height - 1 || x == around.x ||
                                      x == around.x + around.width - 1;
                    // Coverage is unsigned, so values cannot cancel out: a sum of 0 means that
                    // every pixel of the ring is transparent.
                    border += edge ? atlas.getCoverage()[static_cast<size_t>(y * atlas.getWidth() + x)] : 0;
                }
            }
            EXPECT_EQ(border, 0) << shown[i]->getString() << ": ink around the raster";
            // Starting at i + 1 compares each pair once and never a region with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(touch(region, atlas.regionOf(j)))
                    << shown[i]->getString() << " and " << shown[j]->getString();
            }
        }
    }

    std::vector<RefPtr<Label>> labels;
    std::vector<std::string> logLines;
};

TEST_F(LabelAtlasTest, ALabelIsRasterizedOnceUntilItsTextChangesAndWrittenInPlaceWhenItFits) {
    LabelAtlas atlas(kLargestTexture);
    Label* score = label("Score 100");
    Label* title = label("Title");
    DrawList list = runsOf({score, title});
    atlas.place(list.getTexts(), 1.0f);
    EXPECT_EQ(atlas.getRasterCount(), 2);
    const LabelAtlasRegion first = atlas.regionOf(0);
    // Forgets the two first rasters, so that the change checks below see only what later frames
    // wrote.
    atlas.clearChanges();

    for (int frame = 0; frame < 3; ++frame) {
        // The alpha runs through 100, 101 and 102, so no two of these frames are alike, yet
        // neither the raster count nor the changed regions may react.
        score->setTextColor(Color4B{255, 0, 0, static_cast<uint8_t>(100 + frame)}); // colour is not raster
        list = runsOf({score, title});
        atlas.place(list.getTexts(), 1.0f);
        atlas.endFrame();
    }
    EXPECT_EQ(atlas.getRasterCount(), 2);
    EXPECT_TRUE(atlas.getChangedRegions().empty());

    score->setString("Score 101");
    list = runsOf({score, title});
    atlas.place(list.getTexts(), 1.0f);
    EXPECT_EQ(atlas.getRasterCount(), 3);
    EXPECT_EQ(atlas.regionOf(0).x, first.x) << "a raster that fits its slot stays there";
    EXPECT_EQ(atlas.regionOf(0).y, first.y);
    // Only the score was written again. The title's text is unchanged, so its pixels need no
    // second upload.
    ASSERT_EQ(atlas.getChangedRegions().size(), 1u);
    EXPECT_FALSE(atlas.wasResized());
    expectPlacedApart(atlas, {score, title}, 1.0f);

    score->setString("Score 101 and a great deal more than that");
    list = runsOf({score, title});
    atlas.place(list.getTexts(), 1.0f);
    // The whole condition is compared with true, so a change in either coordinate is enough to
    // pass.
    EXPECT_NE(atlas.regionOf(0).x == first.x && atlas.regionOf(0).y == first.y, true) << "a longer one moves";
    expectPlacedApart(atlas, {score, title}, 1.0f);
}

TEST_F(LabelAtlasTest, AWrappedLabelIsDrawnWithTheLinesItMeasuredAtEveryScale) {
    // Boxes as wide as the text's longest line, or a hair wider: at the label's own size each line
    // just fits. At a drawn scale the font size is rounded and the glyphs' advances hinted, so a
    // raster that wrapped on its own could move the last word to a line of its own and draw the
    // text taller than its box.
    const std::string text = "Right half or the jump button: jump; left half: double jump.";
    std::vector<Label*> wrapped;
    for (float fontSize : {17.0f, 19.0f, 24.0f}) {
        // Made without a box, this label gives the width of the unbroken text, from which the
        // three boxes are derived.
        const float oneLine = label(text, fontSize)->getContentSize().width;
        // The first two widths leave the text just room for one line, where the smallest
        // difference in measuring would break it. The third, 60 percent rounded up, forces a wrap.
        // With three font sizes this makes nine wrapped labels.
        for (float width : {oneLine, oneLine + 0.5f, std::ceil(oneLine * 0.6f)}) {
            Label* shown = label(text, fontSize);
            shown->setDimensions(width, 0);
            wrapped.push_back(shown);
        }
    }
    LabelAtlas atlas(kLargestTexture);
    for (int percent = 50; percent <= 200; ++percent) {
        const float scale = static_cast<float>(percent) / 100;
        DrawList list = runsOf(wrapped);
        atlas.place(list.getTexts(), scale);
        for (size_t i = 0; i < wrapped.size(); ++i) {
            // Half sizes round away from zero: 17 at scale 0.5 is 8.5 and becomes 9 pixels. The
            // floor of 1 is not reached with these sizes and scales.
            const int pixelSize =
                std::max(1, static_cast<int>(std::lround(wrapped[i]->getFontSize() * scale)));
            // One line at this pixel size sets the unit, so a label that measured 2 lines must be
            // exactly twice as tall. A raster that broke the text once more would be 3 units tall
            // and fail.
            const int lineHeight = rasterOf("Mj", pixelSize).height;
            EXPECT_EQ(atlas.regionOf(i).height, wrapped[i]->getLineCount() * lineHeight)
                << "scale " << scale << ", size " << wrapped[i]->getFontSize() << ", box "
                << wrapped[i]->getDimensions().width << ": " << wrapped[i]->getLineCount()
                << " lines measured";
        }
        atlas.endFrame();
    }
}

TEST_F(LabelAtlasTest, APageThatFillsGrowsKeepingItsLabelsAndOneAsLargeAsItMayBeIsPackedAfresh) {
    struct Case {
        const char* name;
        int largestTexture;
        int labelCount;
        bool grows;
    };
    const Case cases[] = {
        {"a page that may grow doubles its height, its labels staying where they were", 1024, 40, true},
        {"a full page that may not grow is emptied and packed again with the frame's labels", 256, 5, false},
    };
    // A fresh atlas per case, since its height and its resized flag build up over the frames.
    for (const Case& c : cases) {
        LabelAtlas atlas(c.largestTexture);
        const int firstHeight = atlas.getHeight();
        std::vector<Label*> earlier;
        for (int i = 0; i < 6; ++i) {
            earlier.push_back(label("early " + std::to_string(i), 30));
        }
        DrawList list = runsOf(earlier);
        atlas.place(list.getTexts(), 1.0f);
        // In the growing case the early labels stay at the front of each frame's list, so region 0
        // keeps belonging to this label and can be compared with this position.
        const LabelAtlasRegion kept = atlas.regionOf(0);
        // Clears the marks of the first placement, so that wasResized() at the end speaks only of
        // the four frames that follow.
        atlas.clearChanges();
        // Every frame shows new labels, each frame's fitting in the page by itself.
        for (int frame = 0; frame < 4; ++frame) {
            std::vector<Label*> shown;
            for (int i = 0; i < c.labelCount; ++i) {
                shown.push_back(label("frame " + std::to_string(frame) + " label " + std::to_string(i), 30));
            }
            if (c.grows) {
                // Showing the early labels again obliges the page to keep them. In the other case
                // they are left out, so packing afresh may drop them, although the fixture still
                // holds them alive.
                shown.insert(shown.begin(), earlier.begin(), earlier.end());
            }
            list = runsOf(shown);
            atlas.place(list.getTexts(), 1.0f);
            // Run in every frame, also in one where the page grew or was emptied: a region that
            // pointed at stale pixels would differ from its fresh raster here.
            expectPlacedApart(atlas, shown, 1.0f);
            if (c.grows) {
                EXPECT_EQ(atlas.regionOf(0).x, kept.x) << c.name;
                EXPECT_EQ(atlas.regionOf(0).y, kept.y) << c.name;
            }
            atlas.endFrame();
        }
        // One comparison serves both cases: the height must have risen when grows is true and must
        // not have when it is false.
        EXPECT_EQ(atlas.getHeight() > firstHeight, c.grows) << c.name;
        EXPECT_LE(atlas.getHeight(), c.largestTexture) << c.name;
        EXPECT_EQ(atlas.wasResized(), c.grows) << c.name;
    }
}

TEST_F(LabelAtlasTest, ALabelLargerThanTheLargestTextureIsNotDrawnAndNamedOnce) {
    LabelAtlas atlas(64);
    Label* huge = label("far too wide for a page of sixty-four pixels", 40);
    Label* small = label("ok", 10);
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list = runsOf({huge, small});
        atlas.place(list.getTexts(), 1.0f);
        // Width 0 tells the drawing code that there is nothing to draw. The small label in the
        // same list must still get its place.
        EXPECT_EQ(atlas.regionOf(0).width, 0);
        EXPECT_GT(atlas.regionOf(1).width, 0);
        atlas.endFrame();
    }
    EXPECT_EQ(
        std::count_if(logLines.begin(), logLines.end(),
                      [](const std::string& line) { return line.find("text-9781") != std::string::npos; }),
        1);
    // One raster for each label over three frames: the refusal is remembered, which also keeps the
    // log to a single line.
    EXPECT_EQ(atlas.getRasterCount(), 2) << "not rasterized again while its text holds";
}

TEST_F(LabelAtlasTest, OnceItsGlyphsAreKeptALabelAllocatesNothingWhateverItShowsOrWhenItComesBack) {
    LabelAtlas atlas(kLargestTexture);
    Label* countdown = label("60");
    Label* stay = label("Best 1234567890");
    // Returns the allocations made by place() and endFrame() alone. The draw list is built before
    // the counter is read, and the counter covers the whole process, so anything else allocating
    // between the two readings would count too.
    auto frame = [&](const std::vector<Label*>& shown) {
        DrawList list = runsOf(shown);
        const long before = ProcessAllocationCounter::total();
        atlas.place(list.getTexts(), 1.0f);
        atlas.endFrame();
        return ProcessAllocationCounter::total() - before;
    };
    // The result is dropped on purpose: what the atlas allocates to get started is not part of the
    // claim.
    frame({countdown, stay});
    long allocations = 0;
    for (int second = 59; second >= 0; --second) {
        // The texts run from "59.9 s" down to "0.0 s" and change length at "9.9 s", so rasters of
        // different widths are covered. setString itself runs outside the measured part.
        countdown->setString(std::to_string(second) + "." + std::to_string(second % 10) + " s");
        allocations += frame({countdown, stay});
    }
    EXPECT_EQ(allocations, 0) << "a text of kept glyphs";

    // Gone long enough to be dropped, then back: its entry is one kept from before.
    for (int idle = 0; idle < 700; ++idle) {
        frame({stay});
    }
    // Only stay is left, which shows that 700 frames unseen are enough for the countdown's entry
    // to be dropped.
    EXPECT_EQ(atlas.size(), 1u);
    // A new label and not the old countdown, so the atlas cannot know it. Creating it allocates,
    // but before frame() starts to count.
    Label* back = label("12 s");
    EXPECT_EQ(frame({back, stay}), 0) << "a label seen for the first time, in a font and size seen before";
    EXPECT_EQ(atlas.size(), 2u);
}

TEST(LabelRasterizerTest, LinesWrapAsLabelsMeasureThemAndAlignWithinTheWidest) {
    // The height of this single line is the unit for the line counts below.
    const LabelBitmap one = rasterOfLabel("one", 40, 0, TextHAlignment::LEFT);
    struct Case {
        const char* text;
        float wrapWidth;
        TextHAlignment alignment;
        int lines;
    };
    const Case cases[] = {
        {"one two three four", 0, TextHAlignment::LEFT, 1},
        {"one\ntwo", 0, TextHAlignment::LEFT, 2},
        {"one two three four", 200, TextHAlignment::LEFT, 2},
        {"one two three four", 200, TextHAlignment::RIGHT, 2},
    };
    for (const Case& c : cases) {
        const LabelBitmap bitmap = rasterOfLabel(c.text, 40, c.wrapWidth, c.alignment);
        EXPECT_EQ(bitmap.height, c.lines * one.height) << c.text;
        if (c.wrapWidth > 0) {
            // The bitmap is as wide as its widest line, which has to stay within the box.
            EXPECT_LE(bitmap.width, c.wrapWidth) << c.text;
        }
        // The first line's ink starts at the left, or ends at the right.
        int firstInk = bitmap.width;
        int lastInk = -1;
        for (int y = 0; y < one.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)] > 0) {
                    firstInk = std::min(firstInk, x);
                    lastInk = std::max(lastInk, x);
                }
            }
        }
        if (c.alignment == TextHAlignment::LEFT) {
            // Four pixels of slack allow for the blank margin a glyph may have beside its ink.
            EXPECT_LE(firstInk, 4) << c.text;
        } else {
            EXPECT_GE(lastInk, bitmap.width - 4) << c.text;
        }
    }
    LabelRasterizer rasterizer;
    LabelBitmap empty;
    // Empty text without lines counts as success and gives an empty bitmap, so it is not mistaken
    // for a font that cannot be loaded.
    EXPECT_TRUE(rasterizer.rasterize("", kFont, 40, {}, TextHAlignment::LEFT, empty));
    EXPECT_EQ(empty.width, 0);
    // The line covers the four letters of the text, which leaves the missing font file as the
    // reason for the failure.
    const TextLine lost{0, 4, 0.0f};
    EXPECT_FALSE(
        rasterizer.rasterize("lost", "/nonexistent/font.ttf", 40, {&lost, 1}, TextHAlignment::LEFT, empty));
}

} // namespace
