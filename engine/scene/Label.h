#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/runtime/TextAlignment.h"
#include "engine/runtime/TextLines.h"
#include "engine/scene/Node.h"

namespace engine {

/// A font file at one size, measured through FreeType (internal to Label).
struct LabelFont;

/// TrueType text. The content size comes from the font's real metrics: the widest line by the line
/// count times the font's line height; with dimensions set, lines wrap at the width and the content
/// size is the dimensions (a zero height grows with the text). Anchor (0.5, 0.5), honoured.
/// An unreadable font logs one line naming it and measures 0 x 0.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text; }
    /// White by default; tinted by the node's colour and opacity when drawn.
    void setTextColor(const Color4B& value) { textColor = value; }
    const Color4B& getTextColor() const { return textColor; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment; }
    const std::string& getFontPath() const { return fontPath; }
    float getFontSize() const { return fontSize; }
    /// Lines after wrapping, as measured.
    int getLineCount() const { return static_cast<int>(lines.size()); }
    /// The lines as measured: where the text breaks, which its drawing keeps at any scale.
    std::span<const TextLine> getLines() const { return lines; }

    void draw(DrawList& list, const AffineTransform& worldTransform, uint8_t displayedOpacity,
              const Color3B& displayedColor) override;
    const char* getTypeName() const override { return "Label"; }

protected:
    Label();

private:
    void updateContent();

    std::string text;
    std::string fontPath;
    float fontSize = 12.0f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    Color4B textColor;
    std::vector<TextLine> lines; // refilled in place, so a new text of as many lines allocates nothing
    // Shared by every label of the same font file and size; owned by the font cache, never freed.
    LabelFont* face = nullptr;
};

} // namespace engine
