#pragma once

#include <vector>

namespace engine {

/// Rectangles of one page, in pixels from its top left.
struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Places rectangles in a square page without overlap: each goes into the free rectangle it fills
/// best (the least area left over), which is then cut in two along the shorter side of what is left.
/// A released rectangle is free again; once every placed one is released the page is empty again.
class AtlasPacker {
public:
    /// A page of side x side pixels whose top-left corner of corner x corner pixels is kept out.
    AtlasPacker(int side, int corner);

    /// A free place of width x height pixels; false when none is left.
    [[nodiscard]] bool place(int width, int height, PackedRect& placed);
    void release(const PackedRect& placed);
    int getSide() const { return side; }

private:
    void empty();

    int side;
    int corner;
    std::vector<PackedRect> freeRects;
    int placedCount = 0;
};

} // namespace engine
