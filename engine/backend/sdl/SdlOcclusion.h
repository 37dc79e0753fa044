#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

/// The rectangles where a frame's copies overwrite every pixel they cover (opaque rows copied without
/// blending), so that the rows an earlier copy would draw under one of them across its whole width
/// can be left out: they would be overwritten, the picture is the same. Copies are numbered in the
/// order they are drawn; rectangles are in pixels, right and bottom exclusive.
class SdlOcclusion {
public:
    /// Room for the copies of a busy frame from the start, so that its first frame allocates nothing.
    SdlOcclusion() {
        occluders.reserve(kFirstCapacity);
        hidden.reserve(kFirstCapacity);
    }
    /// Forgets every rectangle; the screen is width pixels wide.
    void clear(int width) {
        screenWidth = width;
        occluders.clear();
    }
    /// Copy number order overwrites every pixel of the rectangle. Copies come in their order.
    void add(size_t order, int left, int top, int right, int bottom) {
        occluders.push_back({order, std::max(left, 0), top, std::min(right, screenWidth), bottom});
    }
    /// Calls draw(top, bottom) for each run of the rows top..bottom of the columns left..right that
    /// no copy after order overwrites across those columns.
    template <class Draw>
    void forVisibleRows(size_t order, int left, int right, int top, int bottom, Draw&& draw) {
        left = std::max(left, 0);
        right = std::min(right, screenWidth);
        hidden.clear();
        for (const Occluder& occluder : occluders) {
            if (occluder.order > order && occluder.left <= left && occluder.right >= right &&
                occluder.top < bottom && occluder.bottom > top) {
                hidden.push_back({occluder.top, occluder.bottom});
            }
        }
        std::sort(hidden.begin(), hidden.end(), [](const Rows& a, const Rows& b) { return a.top < b.top; });
        int next = top;
        for (const Rows& rows : hidden) {
            if (rows.top > next) {
                draw(next, rows.top);
            }
            next = std::max(next, rows.bottom);
            if (next >= bottom) {
                return;
            }
        }
        draw(next, bottom);
    }

private:
    static constexpr size_t kFirstCapacity = 256;

    struct Occluder {
        size_t order;
        int left, top, right, bottom;
    };
    struct Rows {
        int top, bottom;
    };

    int screenWidth = 0;
    std::vector<Occluder> occluders;
    std::vector<Rows> hidden; // forVisibleRows' own, kept for its capacity
};

} // namespace engine
