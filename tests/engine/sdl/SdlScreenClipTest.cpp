#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/backend/sdl/SdlScreenClip.h"

using namespace engine;

namespace {

constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}}; // v grows down the image

TEST(SdlScreenClip, AQuadOverhangingTheScreenKeepsItsVisiblePartAndTheTexelsThere) {
    // 1000 x 1000 pixels from (-500, -500): the screen of 100 x 50 shows the square's middle part.
    const Vec2 positions[4] = {{-500, 500}, {500, 500}, {-500, -500}, {500, -500}};
    const ClippedQuad clipped = clipQuadToScreen(positions, kTexCoords, 100, 50);
    ASSERT_EQ(clipped.count, 4u);
    for (size_t i = 0; i < clipped.count; ++i) {
        const ClippedCorner& corner = clipped.corners[i];
        EXPECT_TRUE(corner.position.x == 0 || corner.position.x == 100) << i;
        EXPECT_TRUE(corner.position.y == 0 || corner.position.y == 50) << i;
        // The texture runs across the square's 1000 pixels: x = -500 is u = 0, y = 500 is v = 1.
        EXPECT_NEAR(corner.texCoord.x, (corner.position.x + 500) / 1000, 1e-6f);
        EXPECT_NEAR(corner.texCoord.y, (corner.position.y + 500) / 1000, 1e-6f);
    }
}

TEST(SdlScreenClip, ATurnedQuadClipsToAPolygonWhoseTexelsFollowTheTurn) {
    // A diamond around the screen's middle, reaching past every edge.
    const Vec2 positions[4] = {{50, 60}, {110, 0}, {-10, 0}, {50, -60}};
    const Vec2 tex[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const ClippedQuad clipped = clipQuadToScreen(positions, tex, 100, 20);
    ASSERT_GE(clipped.count, 4u);
    for (size_t i = 0; i < clipped.count; ++i) {
        const Vec2 p = clipped.corners[i].position;
        EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 20) << i;
        // Inverse of the map: u along (60, -60), v along (-60, -60), from (50, 60).
        const float dx = p.x - 50;
        const float dy = p.y - 60;
        EXPECT_NEAR(clipped.corners[i].texCoord.x, (dx - dy) / 120, 1e-5f) << i;
        EXPECT_NEAR(clipped.corners[i].texCoord.y, (-dx - dy) / 120, 1e-5f) << i;
    }
}

TEST(SdlScreenClip, NothingComesOfAQuadOffTheScreenOfNoAreaOrNotFinite) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec2 cases[][4] = {
        {{200, 10}, {300, 10}, {200, 0}, {300, 0}},                           // right of the screen
        {{0, 0}, {100, 0}, {0, 0}, {100, 0}},                                 // a line
        {{0, 10}, {inf, 10}, {0, 0}, {inf, 0}},                               // infinite
        {{nan, 10}, {10, 10}, {0, 0}, {10, 0}},                               // not a number
        {{-3e38f, 3e38f}, {3e38f, 3e38f}, {-3e38f, -3e38f}, {3e38f, -3e38f}}, // huge: not nothing
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clipQuadToScreen(cases[i], kTexCoords, 100, 50).count, 0u) << i;
    }
    EXPECT_EQ(clipQuadToScreen(cases[4], kTexCoords, 100, 50).count, 4u) << "a huge quad covers the screen";
}

} // namespace
