#include "engine/runtime/DrawList.h"

namespace engine {

DrawCommand& DrawList::addQuad(const Texture* texture, const Color4B& color, const AffineTransform& transform,
                               const Rect& local, const Vec2& uvTopLeft, const Vec2& uvBottomRight) {
    DrawCommand& quad = addQuad(texture, color);
    quad.corners[0] = transform.apply({local.getMinX(), local.getMinY()});
    quad.corners[1] = transform.apply({local.getMaxX(), local.getMinY()});
    quad.corners[2] = transform.apply({local.getMinX(), local.getMaxY()});
    quad.corners[3] = transform.apply({local.getMaxX(), local.getMaxY()});
    quad.texCoords[0] = {uvTopLeft.x, uvBottomRight.y};
    quad.texCoords[1] = {uvBottomRight.x, uvBottomRight.y};
    quad.texCoords[2] = {uvTopLeft.x, uvTopLeft.y};
    quad.texCoords[3] = {uvBottomRight.x, uvTopLeft.y};
    return quad;
}

} // namespace engine
