#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/TextAlignment.h"
#include "engine/runtime/TextLines.h"

namespace engine {

class Label;
class Texture;

/// One quad, in design points with the origin at the bottom left. The corners are in world space,
/// in the order bottom-left, bottom-right, top-left, top-right. The texture coordinates (0..1, v = 0
/// at the top row of the image) are those of the quad's top-left and bottom-right corners; they are
/// swapped for a mirrored quad. A null texture is a solid quad in the colour. The colour is straight
/// (not premultiplied) RGBA; the texture is modulated by it and blended with straight alpha.
struct DrawQuad {
    Vec2 corners[4];
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
    const Texture* texture;
    Color4B color;

    /// The texture coordinates of corners[corner].
    Vec2 texCoord(int corner) const {
        return {corner & 1 ? uvBottomRight.x : uvTopLeft.x, corner & 2 ? uvTopLeft.y : uvBottomRight.y};
    }
};

/// One label's text and its current properties. It is drawn after the quads before quadIndex and
/// before getQuads()[quadIndex]; texts of one quadIndex keep their order. The pointers stay valid
/// until the tree changes: a renderer consumes the list right after the frame that filled it. The
/// transform maps the label's content box (0, 0)-(contentSize) to world space.
struct DrawText {
    size_t quadIndex = 0;
    const Label* label = nullptr;
    const std::string* text = nullptr;
    const std::string* fontPath = nullptr;
    float fontSize = 0.0f;
    AffineTransform transform;
    Size contentSize;
    Size dimensions;
    /// Where the label's text breaks, as it measured it; the raster breaks there too, whatever its
    /// scale, so the drawn text has the lines the layout has.
    std::span<const TextLine> lines;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    Color4B color;
};

/// The frame's drawing: quads in draw order, and text runs apart from them, each placed in that
/// order by its quad index. Cleared and refilled by every visit. Quad records are overwritten in
/// place and the buffers keep their capacity, so a steady frame allocates nothing.
class DrawList {
public:
    /// Room for the labels of a busy screen from the start, so that the first frame showing more of
    /// them than any before (an end screen over the game) allocates nothing.
    DrawList() { texts.reserve(kFirstTextCapacity); }

    void clear() {
        quadCount = 0;
        texts.clear();
    }

    /// A quad covering local (a rectangle in the node's space) mapped through transform; uvTopLeft
    /// and uvBottomRight are the texture coordinates of the rectangle's top-left and bottom-right
    /// corners (swap them to mirror).
    void addQuad(const Texture* texture, const Color4B& color, const AffineTransform& transform,
                 const Rect& local, const Vec2& uvTopLeft = {0, 0}, const Vec2& uvBottomRight = {1, 1}) {
        if (quadCount == quads.size()) {
            grow();
        }
        DrawQuad& quad = quads[quadCount++];
        const float minX = local.getMinX();
        const float minY = local.getMinY();
        const float maxX = local.getMaxX();
        const float maxY = local.getMaxY();
        if (transform.b == 0.0f && transform.c == 0.0f) {
            // Upright: the corners share their x and y pairwise.
            const float left = transform.a * minX + transform.tx;
            const float right = transform.a * maxX + transform.tx;
            const float bottom = transform.d * minY + transform.ty;
            const float top = transform.d * maxY + transform.ty;
            quad.corners[0] = {left, bottom};
            quad.corners[1] = {right, bottom};
            quad.corners[2] = {left, top};
            quad.corners[3] = {right, top};
        } else {
            quad.corners[0] = transform.apply({minX, minY});
            quad.corners[1] = transform.apply({maxX, minY});
            quad.corners[2] = transform.apply({minX, maxY});
            quad.corners[3] = transform.apply({maxX, maxY});
        }
        quad.uvTopLeft = uvTopLeft;
        quad.uvBottomRight = uvBottomRight;
        quad.texture = texture;
        quad.color = color;
    }

    /// A text run placed after the quads added so far; the caller fills in the label's properties.
    DrawText& addText(const Label* label) {
        DrawText& text = texts.emplace_back();
        text.quadIndex = quadCount;
        text.label = label;
        return text;
    }

    /// Off, the visit still walks the tree (nodes place themselves while it does) but no node draws
    /// into the list: for headless runs that nothing reads the list of. On by default.
    void setRecording(bool enabled) { recording = enabled; }
    bool isRecording() const { return recording; }

    std::span<const DrawQuad> getQuads() const { return {quads.data(), quadCount}; }
    std::span<const DrawText> getTexts() const { return texts; }
    bool empty() const { return quadCount == 0 && texts.empty(); }

    /// Walks the list in draw order: onQuad(const DrawQuad&) and onText(const DrawText&) interleaved.
    template <class OnQuad, class OnText> void forEachInOrder(OnQuad&& onQuad, OnText&& onText) const {
        size_t text = 0;
        for (size_t quad = 0; quad < quadCount; ++quad) {
            for (; text < texts.size() && texts[text].quadIndex == quad; ++text) {
                onText(texts[text]);
            }
            onQuad(quads[quad]);
        }
        for (; text < texts.size(); ++text) {
            onText(texts[text]);
        }
    }

private:
    static constexpr size_t kFirstTextCapacity = 64;

    void grow();

    std::vector<DrawQuad> quads; // the first quadCount are this frame's
    size_t quadCount = 0;
    std::vector<DrawText> texts;
    bool recording = true;
};

} // namespace engine
