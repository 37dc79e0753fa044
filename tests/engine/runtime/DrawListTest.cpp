/*
 * Checks that DrawList keeps quads and texts in the order they were added, maps quad corners and
 * texture coordinates correctly, and reuses its memory. Quads and texts are read from separate
 * lists, and forEachInOrder() merges them again by means of each text's quadIndex. The tests label
 * entries through a colour channel or a font size to make that order readable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/DrawList.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Hides a label in the red channel, which order() reads back; it has to fit in 0 to 255.
Color4B tag(uint8_t value) {
    return Color4B{value, 0, 0, 255};
}

/// The list in draw order, quads by the red of their colour and texts as "t" and their font size.
std::vector<std::string> order(const DrawList& list) {
    std::vector<std::string> seen;
    list.forEachInOrder(
        [&](const DrawQuad& quad) { seen.push_back(std::to_string(quad.color.r)); },
        [&](const DrawText& text) { seen.push_back("t" + std::to_string(int(text.fontSize))); });
    return seen;
}

} // namespace

TEST(DrawListTest, TextsKeepTheirPlaceAmongTheQuads) {
    DrawList list;
    // addText() returns the new entry by reference, so the font size can be set on it as a label.
    list.addText(nullptr).fontSize = 1;
    list.addQuad(nullptr, tag(10), AffineTransform::IDENTITY, Rect(0, 0, 1, 1));
    list.addQuad(nullptr, tag(11), AffineTransform::IDENTITY, Rect(0, 0, 1, 1));
    list.addText(nullptr).fontSize = 2;
    list.addText(nullptr).fontSize = 3;
    list.addQuad(nullptr, tag(12), AffineTransform::IDENTITY, Rect(0, 0, 1, 1));
    list.addText(nullptr).fontSize = 4;
    EXPECT_EQ(order(list), (std::vector<std::string>{"t1", "10", "11", "t2", "t3", "12", "t4"}));
    ASSERT_EQ(list.getTexts().size(), 4u);
    // quadIndex is the number of quads added before the text: "t2" follows 10 and 11, which gives
    // 2, and "t4" follows one more, which gives 3.
    EXPECT_EQ(list.getTexts()[1].quadIndex, 2u);
    EXPECT_EQ(list.getTexts()[3].quadIndex, 3u);

    list.clear();
    EXPECT_TRUE(list.empty());
    // A single quad after clear() shows that no earlier text is still tied to a quad position.
    list.addQuad(nullptr, tag(20), AffineTransform::IDENTITY, Rect(0, 0, 1, 1));
    EXPECT_EQ(order(list), (std::vector<std::string>{"20"}));
}

TEST(DrawListTest, CornersAndTextureCoordinatesFollowTheTransform) {
    struct Case {
        const char* name;
        AffineTransform transform;
    } cases[] = {
        {"identity", AffineTransform::IDENTITY},
        {"moved and scaled", AffineTransform{2, 0, 0, -3, 50, 70}},
        {"rotated", AffineTransform{0.6f, 0.8f, -0.8f, 0.6f, 5, 6}},
        {"skewed", AffineTransform{1, 0, 0.5f, 1, 0, 0}},
    };
    // Spans x from -4 to 6 and y from 2 to 22. Leaving the origin out means that a transform which
    // scales or turns also moves every corner.
    const Rect local(-4, 2, 10, 20);
    for (const Case& c : cases) {
        DrawList list;
        list.addQuad(nullptr, tag(1), c.transform, local, {0.25f, 0.5f}, {0.75f, 1});
        const DrawQuad& quad = list.getQuads()[0];
        // Corners go bottom-left, bottom-right, top-left, top-right, before the transform is
        // applied.
        const Vec2 expected[4] = {{local.getMinX(), local.getMinY()},
                                  {local.getMaxX(), local.getMinY()},
                                  {local.getMinX(), local.getMaxY()},
                                  {local.getMaxX(), local.getMaxY()}};
        for (int corner = 0; corner < 4; ++corner) {
            Vec2 mapped = c.transform.apply(expected[corner]);
            EXPECT_FLOAT_EQ(quad.corners[corner].x, mapped.x) << c.name << " corner " << corner;
            EXPECT_FLOAT_EQ(quad.corners[corner].y, mapped.y) << c.name << " corner " << corner;
        }
        // Bottom-left and top-right: v grows down the image.
        EXPECT_EQ(quad.texCoord(0), (Vec2{0.25f, 1}));
        // The bottom corners take the larger v and the top ones the smaller, so the image stands
        // upright although y grows upwards.
        EXPECT_EQ(quad.texCoord(1), (Vec2{0.75f, 1}));
        EXPECT_EQ(quad.texCoord(2), (Vec2{0.25f, 0.5f}));
        EXPECT_EQ(quad.texCoord(3), (Vec2{0.75f, 0.5f}));
    }
}

TEST(DrawListTest, ARefilledListAllocatesNothing) {
    DrawList list;
    auto fill = [&list] {
        list.clear();
        for (int i = 0; i < 1000; ++i) {
            list.addQuad(nullptr, tag(uint8_t(i)), AffineTransform::IDENTITY, Rect(0, 0, 1, 1));
            // Adds 10 texts among the 1000 quads, so the storage of both kinds is covered.
            if (i % 100 == 0) {
                list.addText(nullptr);
            }
        }
    };
    // The first fill may allocate while the storage grows. The second starts with clear(), which
    // has to keep that memory for the count to stay the same.
    fill();
    long before = AllocationCounter::total();
    fill();
    EXPECT_EQ(AllocationCounter::total() - before, 0);
    EXPECT_EQ(list.getQuads().size(), 1000u);
    // The label wraps at 256, so the last quad carries 999 - 3 * 256 = 231.
    EXPECT_EQ(list.getQuads()[999].color.r, uint8_t(999));
}
