/*
 * Cuts a quad down to the part that lies on the screen, one screen edge at a time. The quad
 * becomes a polygon in double precision that passes through four cuts, each shortening or
 * extending the same array. The surviving corners are then mapped back into the quad's own two
 * directions to find their texture coordinates.
 */
#include "engine/backend/sdl/SdlScreenClip.h"

#include <cmath>

namespace engine {
namespace {

struct Point {
    double x, y;
};

/// Keeps the part of polygon (count corners) on the side of the line where inside(p) holds;
/// crossing(a, b) gives where the edge a-b meets the line.
template <typename Inside, typename Crossing>
size_t clipAgainst(Point (&polygon)[ClippedQuad::kMostCorners], size_t count, Inside inside,
                   Crossing crossing) {
    // Corners are collected apart because a cut may write more than it has read, and the last edge
    // still needs the uncut polygon[0]. A straight cut adds at most one corner to a convex
    // polygon, so four corners and four cuts never exceed 8.
    Point kept[ClippedQuad::kMostCorners];
    size_t keptCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const Point& current = polygon[i];
        const Point& next = polygon[(i + 1) % count];
        const bool currentIn = inside(current);
        const bool nextIn = inside(next);
        if (currentIn) {
            kept[keptCount++] = current;
        }
        // A crossing is asked for only when the edge's ends lie on different sides, so the
        // divisors in atX and atY are not zero.
        if (currentIn != nextIn) {
            kept[keptCount++] = crossing(current, next);
        }
    }
    for (size_t i = 0; i < keptCount; ++i) {
        polygon[i] = kept[i];
    }
    return keptCount;
}

} // namespace

ClippedQuad clipQuadToScreen(const Vec2 (&positions)[4], const Vec2 (&texCoords)[4], float width,
                             float height) {
    ClippedQuad result;
    for (const Vec2& position : positions) {
        if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
            return result;
        }
    }
    // The map from the rectangle's sides to pixels: p = p0 + a * (p1 - p0) + b * (p2 - p0).
    const Point origin{positions[0].x, positions[0].y};
    const Point along{positions[1].x - origin.x, positions[1].y - origin.y};
    const Point up{positions[2].x - origin.x, positions[2].y - origin.y};
    const double determinant = along.x * up.y - along.y * up.x;
    // Written as a negated comparison so that NaN is refused along with zero. The result still has
    // count 0 here, which means nothing to draw.
    if (!(std::fabs(determinant) > 0) || !std::isfinite(determinant)) {
        return result;
    }
    // Around the rectangle: bottom-left, bottom-right, top-right, top-left.
    Point polygon[ClippedQuad::kMostCorners] = {{positions[0].x, positions[0].y},
                                                {positions[1].x, positions[1].y},
                                                {positions[3].x, positions[3].y},
                                                {positions[2].x, positions[2].y}};
    // Positions 3 and 2 are swapped above, since the input order would make a polygon whose edges
    // cross.
    size_t count = 4;
    auto atX = [](double x) {
        return [x](const Point& a, const Point& b) {
            return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    auto atY = [](double y) {
        return [y](const Point& a, const Point& b) {
            return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    count = clipAgainst(
        polygon, count, [](const Point& p) { return p.x >= 0; }, atX(0));
    count = clipAgainst(
        polygon, count, [width](const Point& p) { return p.x <= width; }, atX(width));
    count = clipAgainst(
        polygon, count, [](const Point& p) { return p.y >= 0; }, atY(0));
    count = clipAgainst(
        polygon, count, [height](const Point& p) { return p.y <= height; }, atY(height));
    if (count < 3) {
        return result;
    }
    const Vec2 texOrigin = texCoords[0];
    const Vec2 texAlong = texCoords[1] - texCoords[0];
    const Vec2 texUp = texCoords[2] - texCoords[0];
    for (size_t i = 0; i < count; ++i) {
        const double dx = polygon[i].x - origin.x;
        const double dy = polygon[i].y - origin.y;
        // Solves p = origin + a * along + b * up by Cramer's rule. With origin (-100, 0), along
        // (400, 0) and up (0, 200), the corner cut at x = 0 has dx = 100, so a = 100 * 200 / 80000
        // = 0.25, a quarter of the way along the texture.
        const double a = (dx * up.y - dy * up.x) / determinant;
        const double b = (along.x * dy - along.y * dx) / determinant;
        result.corners[i].position = {static_cast<float>(polygon[i].x), static_cast<float>(polygon[i].y)};
        result.corners[i].texCoord = {static_cast<float>(texOrigin.x + a * texAlong.x + b * texUp.x),
                                      static_cast<float>(texOrigin.y + a * texAlong.y + b * texUp.y)};
    }
    result.count = count;
    return result;
}

} // namespace engine
