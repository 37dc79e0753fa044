#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class Label;
class Texture;

/// One thing to draw, in design points with the origin at the bottom left.
struct DrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;

    // Quad: corners in world space, in the order bottom-left, bottom-right, top-left, top-right, with
    // their texture coordinates (0..1, v = 0 at the top row of the image). A null texture is a solid
    // quad in the colour. The colour is straight (not premultiplied) RGBA; the renderer modulates
    // the texture by it and blends with straight alpha.
    Vec2 corners[4];
    Vec2 texCoords[4];
    const Texture* texture = nullptr;
    Color4B color;

    // Text: the label and its current properties. The pointers stay valid until the tree changes;
    // a renderer consumes the list right after the frame that filled it. The transform maps the
    // label's content box (0, 0)-(contentSize) to world space.
    const Label* label = nullptr;
    const std::string* text = nullptr;
    const std::string* fontPath = nullptr;
    float fontSize = 0.0f;
    AffineTransform transform;
    Size contentSize;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

/// The frame's drawing, in draw order. Cleared and refilled by every visit; the buffer keeps its
/// capacity, so a steady frame allocates nothing.
class DrawList {
public:
    void clear() { commands.clear(); }
    DrawCommand& addQuad(const Texture* texture, const Color4B& color) {
        DrawCommand& command = commands.emplace_back();
        command.kind = DrawCommand::Kind::Quad;
        command.texture = texture;
        command.color = color;
        return command;
    }
    /// A quad covering local (a rectangle in the node's space) mapped through transform; uvTopLeft
    /// and uvBottomRight are the texture coordinates of the rectangle's top-left and bottom-right
    /// corners (swap them to mirror).
    DrawCommand& addQuad(const Texture* texture, const Color4B& color, const AffineTransform& transform,
                         const Rect& local, const Vec2& uvTopLeft = {0, 0},
                         const Vec2& uvBottomRight = {1, 1});
    DrawCommand& addText(const Label* label) {
        DrawCommand& command = commands.emplace_back();
        command.kind = DrawCommand::Kind::Text;
        command.label = label;
        return command;
    }
    const std::vector<DrawCommand>& getCommands() const { return commands; }
    size_t size() const { return commands.size(); }

private:
    std::vector<DrawCommand> commands;
};

} // namespace engine
