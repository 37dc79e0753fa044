#include "engine/backend/gles2/AtlasPacker.h"

#include <cstddef>

namespace engine {

AtlasPacker::AtlasPacker(int pageSide, int keptCorner) : side(pageSide), corner(keptCorner) {
    empty();
}

void AtlasPacker::empty() {
    freeRects.clear();
    if (corner > 0) {
        freeRects.push_back({corner, 0, side - corner, corner});
    }
    freeRects.push_back({0, corner, side, side - corner});
}

bool AtlasPacker::place(int width, int height, PackedRect& placed) {
    size_t best = freeRects.size();
    long bestLeftOver = 0;
    for (size_t i = 0; i < freeRects.size(); ++i) {
        const PackedRect& free = freeRects[i];
        if (free.width < width || free.height < height) {
            continue;
        }
        const long leftOver = static_cast<long>(free.width) * free.height - static_cast<long>(width) * height;
        if (best == freeRects.size() || leftOver < bestLeftOver) {
            best = i;
            bestLeftOver = leftOver;
        }
    }
    if (best == freeRects.size()) {
        return false;
    }
    const PackedRect free = freeRects[best];
    freeRects[best] = freeRects.back();
    freeRects.pop_back();
    placed = {free.x, free.y, width, height};
    ++placedCount;
    // What is left right of and below the placed one, cut so that the larger piece stays whole.
    const int right = free.width - width;
    const int below = free.height - height;
    if (right < below) {
        // right of it as high as it, below it the full width
        if (right > 0) {
            freeRects.push_back({free.x + width, free.y, right, height});
        }
        if (below > 0) {
            freeRects.push_back({free.x, free.y + height, free.width, below});
        }
    } else {
        // below it as wide as it, right of it the full height
        if (below > 0) {
            freeRects.push_back({free.x, free.y + height, width, below});
        }
        if (right > 0) {
            freeRects.push_back({free.x + width, free.y, right, free.height});
        }
    }
    return true;
}

void AtlasPacker::release(const PackedRect& placed) {
    --placedCount;
    if (placedCount == 0) {
        empty();
        return;
    }
    freeRects.push_back(placed);
}

} // namespace engine
