#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/runtime/TextAlignment.h"
#include "engine/runtime/TextLines.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

namespace engine {

/// A label's text as coverage, one byte a pixel (0 none, 255 full), rows from the top. Kept between
/// rasters: a raster no larger than the biggest one before reuses its storage.
struct LabelBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// Rasterizes label text with FreeType at a size in pixels, in the lines the label measured: they
/// are aligned within the widest one; each line is the face's line height tall, the baseline one
/// ascent below its top. The one text rasterizer of every renderer, so they all draw the same text
/// pixels.
///
/// Fonts are read through FileUtils once per file, each size of a file a size of its face. Every
/// glyph is rendered once per size and kept; printable ASCII is rendered when a size is first used,
/// so a score or a timer that shows a new digit renders nothing. A text of glyphs already kept, in a
/// font and size used before, allocates nothing: the layout, the glyphs and the bitmap reuse what
/// they hold.
class LabelRasterizer {
public:
    LabelRasterizer();
    ~LabelRasterizer();
    LabelRasterizer(const LabelRasterizer&) = delete;
    LabelRasterizer& operator=(const LabelRasterizer&) = delete;

    /// Fills out with text in fontPath at pixelSize, in the lines given: ranges of text, as a label
    /// measured them at its own size, so that a raster at another size breaks where the label's
    /// layout does (rounding the size and the glyphs' hinted advances there could move a word to a
    /// line of its own). An empty text gives an empty bitmap; false, with an empty bitmap, when the
    /// font cannot be read (logged once per font).
    [[nodiscard]] bool rasterize(const std::string& text, const std::string& fontPath, int pixelSize,
                                 std::span<const TextLine> givenLines, TextHAlignment alignment,
                                 LabelBitmap& out);

private:
    /// A glyph as FreeType rendered it at one size: coverage rows kept in the size's pool.
    struct Glyph {
        long advance = 0; // 26.6 pixels
        int left = 0;     // from the pen to the first column
        int top = 0;      // from the baseline up to the first row
        int width = 0;
        int height = 0;
        size_t offset = 0; // of the first row in the pool
    };
    struct FontFile {
        std::string path;
        std::vector<uint8_t> data; // FreeType reads the face from this buffer for its whole life
        FT_FaceRec_* face = nullptr;
        bool kerning = false;
    };
    struct FontSize {
        FontFile* file = nullptr;
        int pixelSize = 0;
        FT_SizeRec_* size = nullptr;
        int lineHeight = 0; // pixels
        int ascent = 0;
        std::unordered_map<unsigned, Glyph> glyphs; // by glyph index
        std::vector<uint8_t> pool;
    };

    FontSize* sizeFor(const std::string& fontPath, int pixelSize);
    FontFile* fileFor(const std::string& fontPath);
    const Glyph& glyph(FontSize& font, unsigned index);
    /// The width of text[begin, end) in 26.6 pixels.
    long measure(FontSize& font, const std::string& text, size_t begin, size_t end);
    long kern(const FontSize& font, unsigned left, unsigned right) const;
    /// Sizes out to the lines laid out in `lines` and draws them, aligned within the widest.
    bool drawLines(FontSize& font, const std::string& text, TextHAlignment alignment, LabelBitmap& out);
    void drawLine(FontSize& font, const std::string& text, const TextLine& line, int x, int baseline,
                  LabelBitmap& out);

    FT_LibraryRec_* library = nullptr;
    // A handful of each, searched in place: finding one builds no key.
    std::vector<std::unique_ptr<FontFile>> files;
    std::vector<std::unique_ptr<FontSize>> sizes;
    std::unordered_set<std::string> unreadableFonts;
    std::vector<TextLine> lines; // kept at capacity between labels
};

} // namespace engine
