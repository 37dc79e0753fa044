#include "app/shell/LayoutShape.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutShapeTest, AScreenWithinThePortraitRangeIsUsedWholeAndOneOutsideItFitsTheNearestShape) {
    struct Case {
        float width, height;  // the screen, pixels
        float frameW, frameH; // the frame a game is laid out for
    };
    const Case cases[] = {
        {720, 1280, 720, 1280},   // 9:16
        {1080, 2280, 1080, 2280}, // 9:19, the narrowest
        {1536, 2048, 1536, 2048}, // 3:4, the widest
        {1080, 2400, 1080, 2280}, // 9:20: bars above and below
        {1170, 2532, 1170, 2470}, // a 390 x 844 phone at three device pixels a point
        {2048, 1536, 1152, 1536}, // landscape: bars at the sides
        {1000, 1000, 750, 1000},  // square
        {0, 1280, 0, 0},          // no screen yet
    };
    for (const Case& c : cases) {
        const engine::Size frame = LayoutShape::frameFor(c.width, c.height);
        EXPECT_EQ(frame.width, c.frameW) << c.width << " x " << c.height;
        EXPECT_EQ(frame.height, c.frameH) << c.width << " x " << c.height;
    }
}

} // namespace
