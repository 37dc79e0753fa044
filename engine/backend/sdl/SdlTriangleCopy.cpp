/*
 * Copies the pixels of a textured triangle as SDL's software rasterizer would pick them, without
 * blending, for triangles whose image columns depend only on x and rows only on y. prepare turns
 * the vertices into a clipped box, three edge functions and one lookup table each for columns and
 * rows; draw then finds the covered span of each row and copies through the tables. draw relies on
 * a prepare that returned true, for the same target and an image of the same size. A true result
 * may also mean an empty box, for which draw does nothing.
 */
#include "engine/backend/sdl/SdlTriangleCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
// SDL's rasterizer works in half pixels; beyond this many its 32-bit edge functions could overflow.
constexpr int kLargestCoordinate = 1 << 14;

/// A point as SDL's rasterizer holds it: whole pixels, doubled.
struct Point {
    int64_t x, y;
};

// Twice the signed area of a, b and (x, y): positive when they run clockwise on screen, where y
// points down.
int64_t cross(const Point& a, const Point& b, int64_t x, int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Decides who owns a pixel centre lying exactly on an edge, so that two triangles sharing the edge
// neither both draw it nor both leave it out.
bool isTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Plain division rounds toward zero: -7 / 2 gives -3, where the spans in draw need -4.
int64_t floorDivide(int64_t n, int64_t d) { // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

} // namespace

bool SdlTriangleCopy::prepare(const SDL_Vertex* triangle, int imageWidth, int imageHeight,
                              const SDL_Surface& target) {
    Point d[3];
    Point s[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& vertex = triangle[i];
        // Written as a negated "less than" so that NaN is refused too, before the casts to int
        // below.
        if (!(std::abs(vertex.position.x) < kLargestCoordinate &&
              std::abs(vertex.position.y) < kLargestCoordinate)) {
            return false;
        }
        // The fraction is cut before doubling: 10.75 becomes 20. Vertices are thus even and pixel
        // centres odd.
        d[i] = {int64_t{static_cast<int>(vertex.position.x)} * 2,
                int64_t{static_cast<int>(vertex.position.y)} * 2};
        s[i] = {static_cast<int>(vertex.tex_coord.x * static_cast<float>(imageWidth)),
                static_cast<int>(vertex.tex_coord.y * static_cast<float>(imageHeight))};
    }
    // Emptied first, so that the early returns below leave draw without rows.
    left = right = top = bottom = 0;
    const int64_t signedArea = cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) {
        return true; // SDL draws nothing
    }
    // SDL samples up to the last pixel included: the largest image coordinates come down by one.
    const int64_t sourceRight = std::max({s[0].x, s[1].x, s[2].x});
    const int64_t sourceBottom = std::max({s[0].y, s[1].y, s[2].y});
    const bool wide = sourceRight > std::min({s[0].x, s[1].x, s[2].x});
    const bool high = sourceBottom > std::min({s[0].y, s[1].y, s[2].y});
    // Corners at 0, 64 and 64 become 0, 63 and 63. An image side without extent is left alone, or
    // 0 would become -1.
    for (Point& point : s) {
        point.x -= wide && point.x == sourceRight;
        point.y -= high && point.y == sourceBottom;
    }
    // The pixels SDL visits: the bounding rectangle, clipped.
    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x});
    const int64_t minY = std::min({d[0].y, d[1].y, d[2].y});
    SDL_Rect visited{static_cast<int>(minX / 2), static_cast<int>(minY / 2),
                     static_cast<int>((std::max({d[0].x, d[1].x, d[2].x}) - minX) / 2),
                     static_cast<int>((std::max({d[0].y, d[1].y, d[2].y}) - minY) / 2)};
    const SDL_Rect whole{0, 0, target.w, target.h};
    if (!SDL_IntersectRect(&visited, &whole, &visited) ||
        !SDL_IntersectRect(&visited, &target.clip_rect, &visited)) {
        return true;
    }
    const bool clockwise = signedArea > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const int64_t area = std::abs(signedArea);
    // The edge functions at a pixel's centre, as SDL steps them.
    const int opposite[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    // The sign makes the inside positive for either winding. Edge k lies opposite vertex k, so its
    // value divided by area is that vertex's weight at the pixel.
    auto edgeAt = [&](int k, int x, int y) {
        return sign * cross(d[opposite[k][0]], d[opposite[k][1]], int64_t{x} * 2 + 1, int64_t{y} * 2 + 1);
    };
    // The functions are linear, so a start value and one step each way give every pixel. The bias
    // of -1 turns a value of 0 into a miss on edges that are not top or left.
    for (int k = 0; k < 3; ++k) {
        const int64_t at = edgeAt(k, visited.x, visited.y);
        edges[k] = {at, edgeAt(k, visited.x + 1, visited.y) - at, edgeAt(k, visited.x, visited.y + 1) - at,
                    isTopLeft(d[opposite[k][0]], d[opposite[k][1]], clockwise) ? 0 : -1};
    }
    // The three weights add up to 1, so vertex 2 serves as the base and only the other two are
    // needed.
    const int64_t towardX[2] = {s[0].x - s[2].x, s[1].x - s[2].x};
    const int64_t towardY[2] = {s[0].y - s[2].y, s[1].y - s[2].y};
    if (edges[0].perRow * towardX[0] + edges[1].perRow * towardX[1] != 0 ||
        edges[0].perColumn * towardY[0] + edges[1].perColumn * towardY[1] != 0) {
        return false; // the image column would change down a column, or the row along a row
    }
    // SDL's product of a coordinate and the area is an int and wraps; so does this one.
    const auto wrapped = [area](int64_t coordinate) {
        return int64_t{static_cast<int32_t>(static_cast<uint32_t>(coordinate) * static_cast<uint32_t>(area))};
    };
    const int64_t baseX = wrapped(s[2].x);
    const int64_t baseY = wrapped(s[2].y);
    imageColumns.resize(static_cast<size_t>(visited.w));
    imageRows.resize(static_cast<size_t>(visited.h));
    // Row 0 can stand for all rows because of the check above. For corners (0,0), (4,0), (0,4)
    // with image x of 0, 8 and 0, the 8 is lowered to 7, area is 64 and the columns come out as 0,
    // 2, 4, 6.
    for (int column = 0; column < visited.w; ++column) {
        const int image = static_cast<int>(
            (edges[0].at(column, 0) * towardX[0] + edges[1].at(column, 0) * towardX[1] + baseX) / area);
        if (image < 0 || image >= imageWidth) {
            return false;
        }
        imageColumns[static_cast<size_t>(column)] = image;
    }
    for (int row = 0; row < visited.h; ++row) {
        const int image = static_cast<int>(
            (edges[0].at(0, row) * towardY[0] + edges[1].at(0, row) * towardY[1] + baseY) / area);
        if (image < 0 || image >= imageHeight) {
            return false;
        }
        imageRows[static_cast<size_t>(row)] = image;
    }
    // Set only once both tables are complete and in range, as draw indexes with them unchecked.
    left = visited.x;
    top = visited.y;
    right = visited.x + visited.w;
    bottom = visited.y + visited.h;
    return true;
}

void SdlTriangleCopy::draw(const uint8_t* image, int pitch, SDL_Surface& target) const {
    const int columns = right - left;
    for (int row = 0; row < bottom - top; ++row) {
        // The columns where every edge function, with its bias, is at least 0.
        int64_t first = 0;
        int64_t end = columns;
        for (const Edge& edge : edges) {
            const int64_t at = edge.at(0, row) + edge.bias;
            if (edge.perColumn > 0) {
                // The first column where the value is no longer negative: at -5 with step 2 gives
                // 3, since -5 + 6 = 1 but -5 + 4 = -1.
                first = std::max(first, -floorDivide(at, edge.perColumn));
            } else if (edge.perColumn < 0) {
                // One past the last column still inside: at 5 with step -2 gives 3, since column 2
                // has 1 and column 3 has -1.
                end = std::min(end, floorDivide(at, -edge.perColumn) + 1);
            } else if (at < 0) {
                // The edge is horizontal, so its value holds for the whole row and the row lies
                // outside.
                end = 0;
            }
        }
        const uint8_t* from = image + static_cast<ptrdiff_t>(imageRows[static_cast<size_t>(row)]) * pitch;
        uint8_t* to = static_cast<uint8_t*>(target.pixels) +
                      static_cast<ptrdiff_t>(top + row) * target.pitch + left * kBytesPerPixel;
        // The span may be empty, with end at or below first. It needs no clipping here, since
        // prepare kept the box within the target and its clip rectangle.
        for (int64_t column = first; column < end; ++column) {
            std::memcpy(to + column * kBytesPerPixel,
                        from + imageColumns[static_cast<size_t>(column)] * kBytesPerPixel, kBytesPerPixel);
        }
    }
}

} // namespace engine
