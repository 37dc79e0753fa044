#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/TextAlignment.h"
#include "engine/scene/TextLines.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

/// A label's text as coverage, one byte a pixel (0 none, 255 full), rows from the top.
struct LabelBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// Rasterizes label text with FreeType at a size in pixels, laid out in lines as Label measures it:
/// the lines wrap at a width in pixels and are aligned within the widest one; each line is the face's
/// line height tall, the baseline one ascent below its top. Fonts are read through FileUtils and kept.
class LabelRasterizer {
public:
    LabelRasterizer();
    ~LabelRasterizer();
    LabelRasterizer(const LabelRasterizer&) = delete;
    LabelRasterizer& operator=(const LabelRasterizer&) = delete;

    /// Fills out with text in fontPath at pixelSize, wrapped at wrapWidth pixels (0: at newlines
    /// only). An empty text gives an empty bitmap; false, with an empty bitmap, when the font cannot
    /// be read (logged once per font).
    [[nodiscard]] bool rasterize(const std::string& text, const std::string& fontPath, int pixelSize,
                                 float wrapWidth, TextHAlignment alignment, LabelBitmap& out);

private:
    struct Font {
        std::vector<uint8_t> fileData; // FreeType reads the face from this buffer for its whole life
        FT_FaceRec_* face = nullptr;
        bool kerning = false;
        std::unordered_map<unsigned, long> advances; // by glyph, 26.6 pixels
    };

    Font* fontFor(const std::string& fontPath, int pixelSize);
    /// The width of text[begin, end) in 26.6 pixels.
    long measure(Font& font, const std::string& text, size_t begin, size_t end);
    long kern(const Font& font, unsigned left, unsigned right) const;
    void drawLine(Font& font, const std::string& text, const TextLine& line, int x, int baseline,
                  LabelBitmap& out);

    FT_LibraryRec_* library = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
    std::set<std::string> unreadableFonts;
    std::vector<TextLine> lines; // kept at capacity between labels
};

} // namespace engine
