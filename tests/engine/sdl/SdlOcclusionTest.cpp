/*
 * Gives SdlOcclusion a table of rectangles drawn before or after one copy and compares the row
 * ranges it reports as still visible. A case takes a new object, clears it to the screen width,
 * adds its rectangles in list order, then asks once. Ranges include their top row but not their
 * bottom one.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlOcclusion.h"

namespace {

using engine::SdlOcclusion;
using Runs = std::vector<std::pair<int, int>>;

// Columns off the screen need no cover: a copy from -5 to 120 is hidden by one from 0 to 100.
constexpr int kScreenWidth = 100;

struct Occluder {
    size_t order;
    int left, top, right, bottom;
};

struct Case {
    const char* name;
    std::vector<Occluder> occluders;
    size_t order; // of the copy asking
    // Listed left, right, top, bottom, unlike Occluder's left, top, right, bottom.
    int left, right, top, bottom;
    Runs visible;
};

TEST(SdlOcclusionTest, OnlyRowsALaterCopyOverwritesAcrossTheirWidthAreLeftOut) {
    // In the overlapping case 30 to 45, 5 to 15 and 12 to 32 join into 5 to 45, leaving 0 to 5 and
    // 45 to 50.
    const Case cases[] = {
        {"nothing drawn later", {{0, 0, 0, 100, 50}}, 1, 0, 100, 0, 50, {{0, 50}}},
        {"covered by a copy before it",
         {{0, 0, 0, 100, 50}, {1, 0, 60, 100, 70}},
         1,
         0,
         100,
         0,
         50,
         {{0, 50}}},
        {"its middle covered later", {{2, 0, 10, 100, 20}}, 1, 0, 100, 0, 50, {{0, 10}, {20, 50}}},
        {"covered but for a column", {{2, 1, 10, 100, 20}}, 1, 0, 100, 0, 50, {{0, 50}}},
        {"covered to the screen's edges", {{2, -30, 10, 140, 20}}, 1, -5, 120, 0, 50, {{0, 10}, {20, 50}}},
        {"wider than the screen, covered on screen",
         {{2, 0, 10, 100, 20}},
         1,
         -5,
         120,
         0,
         50,
         {{0, 10}, {20, 50}}},
        {"overlapping covers, in any order",
         {{3, 0, 30, 100, 45}, {4, 0, 5, 100, 15}, {5, 0, 12, 100, 32}},
         1,
         20,
         80,
         0,
         50,
         {{0, 5}, {45, 50}}},
        {"covered whole", {{2, 0, -10, 100, 60}}, 1, 0, 100, 0, 50, {}},
        {"covers beside it", {{2, 0, 60, 100, 80}}, 1, 0, 100, 0, 50, {{0, 50}}},
    };
    for (const Case& c : cases) {
        SdlOcclusion occlusion;
        occlusion.clear(kScreenWidth);
        for (const Occluder& o : c.occluders) {
            occlusion.add(o.order, o.left, o.top, o.right, o.bottom);
        }
        Runs seen;
        occlusion.forVisibleRows(c.order, c.left, c.right, c.top, c.bottom,
                                 [&](int top, int bottom) { seen.emplace_back(top, bottom); });
        EXPECT_EQ(seen, c.visible) << c.name;
    }
}

} // namespace
