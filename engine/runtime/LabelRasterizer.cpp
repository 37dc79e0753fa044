/*
 * Turns lines of text into a coverage bitmap in two passes over the same cached glyphs:
 * rasterize() measures each line, then drawLines() sizes the bitmap to the widest and drawLine()
 * merges the glyphs in. sizeFor() finds or makes the font size, with fileFor() supplying the face
 * behind it. A face has one active size at a time, so a size is activated before its glyphs are
 * loaded or its kerning is read. The lines, the caches and that active size are shared by all
 * calls, so calls on one rasterizer must not overlap.
 */
#include "engine/runtime/LabelRasterizer.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

constexpr long kOne = 64; // 26.6 fixed point
constexpr char32_t kFirstPrintable = U' ';
constexpr char32_t kLastPrintable = U'~';

int ceilPixels(long value) {
    // Rounds a positive value up: 64 gives 127 / 64 = 1 pixel, 65 gives 128 / 64 = 2.
    return static_cast<int>((value + kOne - 1) / kOne);
}

} // namespace

LabelRasterizer::LabelRasterizer() {
    if (FT_Init_FreeType(&library) != 0) {
        // A null library makes fileFor() refuse every font, so rasterize() returns false instead
        // of calling into FreeType.
        library = nullptr;
    }
}

// Faces are released before the library that made them; the font buffers they read from are
// members, freed only after this body.
LabelRasterizer::~LabelRasterizer() {
    // Done_Face takes its sizes with it.
    for (const auto& file : files) {
        FT_Done_Face(file->face);
    }
    if (library) {
        FT_Done_FreeType(library);
    }
}

bool LabelRasterizer::rasterize(const std::string& text, const std::string& fontPath, int pixelSize,
                                std::span<const TextLine> givenLines, TextHAlignment alignment,
                                LabelBitmap& out) {
    out.width = 0;
    out.height = 0;
    FontSize* font = sizeFor(fontPath, pixelSize);
    if (!font) {
        return false;
    }
    // sizeFor() may return a kept size while another size of the same face is active, and kerning
    // is scaled by the active one.
    FT_Activate_Size(font->size);
    lines.clear();
    for (const TextLine& given : givenLines) {
        // Ranges are clamped to the text, end first, so a range past the end or with begin after
        // end becomes an empty line that still takes up a line's height.
        const size_t end = std::min(given.end, text.size());
        const size_t begin = std::min(given.begin, end);
        lines.push_back({begin, end, static_cast<float>(measure(*font, text, begin, end)) / kOne});
    }
    return drawLines(*font, text, alignment, out);
}

bool LabelRasterizer::drawLines(FontSize& font, const std::string& text, TextHAlignment alignment,
                                LabelBitmap& out) {
    float widest = 0.0f;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    out.width = static_cast<int>(std::ceil(widest));
    out.height = static_cast<int>(lines.size()) * font.lineHeight;
    // No lines, or only lines without width, count as success with nothing to draw.
    if (out.width <= 0 || out.height <= 0) {
        out.width = 0;
        out.height = 0;
        return true;
    }
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Whole pixels left of the line: in a bitmap 10 wide, a line of 6.5 leaves 3.5, so it
        // starts at 1 when centred and at 3 when right aligned.
        float slack = static_cast<float>(out.width) - lines[i].width;
        int x = alignment == TextHAlignment::CENTER  ? static_cast<int>(std::floor(slack / 2))
                : alignment == TextHAlignment::RIGHT ? static_cast<int>(std::floor(slack))
                                                     : 0;
        drawLine(font, text, lines[i], x, static_cast<int>(i) * font.lineHeight + font.ascent, out);
    }
    return true;
}

LabelRasterizer::FontFile* LabelRasterizer::fileFor(const std::string& fontPath) {
    for (const auto& file : files) {
        if (file->path == fontPath) {
            return file.get();
        }
    }
    if (unreadableFonts.contains(fontPath)) {
        return nullptr;
    }
    auto file = std::make_unique<FontFile>();
    file->path = fontPath;
    file->data = FileUtils::getInstance()->getDataFromFile(fontPath);
    if (!library || file->data.empty() ||
        FT_New_Memory_Face(library, file->data.data(), static_cast<FT_Long>(file->data.size()), 0,
                           &file->face) != 0) {
        unreadableFonts.insert(fontPath);
        warnLine("text", kLogTextFont, "cannot read the font " + fontPath + ", its labels are not drawn");
        return nullptr;
    }
    file->kerning = FT_HAS_KERNING(file->face);
    // Held by pointer, so the FontFile that each FontSize refers to stays put when the vector
    // grows.
    return files.emplace_back(std::move(file)).get();
}

LabelRasterizer::FontSize* LabelRasterizer::sizeFor(const std::string& fontPath, int pixelSize) {
    for (const auto& size : sizes) {
        if (size->pixelSize == pixelSize && size->file->path == fontPath) {
            return size.get();
        }
    }
    FontFile* file = fileFor(fontPath);
    if (!file) {
        return nullptr;
    }
    auto font = std::make_unique<FontSize>();
    font->file = file;
    font->pixelSize = pixelSize;
    // The order matters: FT_Set_Pixel_Sizes changes the face's active size, so the new one is
    // activated first. A width of 0 means the same as the height.
    if (FT_New_Size(file->face, &font->size) != 0 || FT_Activate_Size(font->size) != 0 ||
        FT_Set_Pixel_Sizes(file->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        unreadableFonts.insert(fontPath);
        warnLine("text", kLogTextFont,
                 "cannot size the font " + fontPath + " to " + std::to_string(pixelSize) +
                     " pixels, its labels are not drawn");
        return nullptr;
    }
    const FT_Size_Metrics& metrics = font->size->metrics;
    font->lineHeight = ceilPixels(metrics.height);
    font->ascent = ceilPixels(metrics.ascender);
    // Rendered now, so that a score or a timer showing a digit for the first time in play adds
    // nothing to the glyphs (which would allocate in that frame).
    for (char32_t code = kFirstPrintable; code <= kLastPrintable; ++code) {
        glyph(*font, FT_Get_Char_Index(file->face, code));
    }
    return sizes.emplace_back(std::move(font)).get();
}

// A glyph that fails to load is kept too, with no advance and no pixels, so it is not tried again.
// The reference returned stays valid as more glyphs are added, since the map doesn't move its
// elements.
const LabelRasterizer::Glyph& LabelRasterizer::glyph(FontSize& font, unsigned index) {
    auto found = font.glyphs.find(index);
    if (found != font.glyphs.end()) {
        return found->second;
    }
    Glyph made;
    FT_Face face = font.file->face;
    FT_Activate_Size(font.size);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        made.advance = slot->advance.x;
        // A bitmap in another pixel mode keeps its advance but draws nothing.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            made.left = slot->bitmap_left;
            made.top = slot->bitmap_top;
            made.width = static_cast<int>(bitmap.width);
            made.height = static_cast<int>(bitmap.rows);
            // An offset, not a pointer, because the pool's storage moves as it grows.
            made.offset = font.pool.size();
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                // A negative pitch stores the rows bottom up.
                const unsigned char* source =
                    bitmap.pitch >= 0
                        ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
                        : bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
                // Copies only the width and leaves out the padding of the pitch, so drawLine()
                // finds a row at offset + row * width.
                font.pool.insert(font.pool.end(), source, source + bitmap.width);
            }
        }
    }
    return font.glyphs.emplace(index, made).first->second;
}

long LabelRasterizer::measure(FontSize& font, const std::string& text, size_t begin, size_t end) {
    long width = 0;
    FT_UInt previous = 0;
    // nextCodePoint() moves i past the character it reads, so the loop has no step of its own.
    for (size_t i = begin; i < end;) {
        FT_UInt index = FT_Get_Char_Index(font.file->face, nextCodePoint(text, i));
        width += kern(font, previous, index) + glyph(font, index).advance;
        previous = index;
    }
    return width;
}

long LabelRasterizer::kern(const FontSize& font, unsigned left, unsigned right) const {
    FT_Vector delta{};
    // A left index of 0 is the start of a line or a character the font lacks; neither is kerned.
    if (!font.file->kerning || left == 0 ||
        FT_Get_Kerning(font.file->face, left, right, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return delta.x;
}

void LabelRasterizer::drawLine(FontSize& font, const std::string& text, const TextLine& line, int x,
                               int baseline, LabelBitmap& out) {
    long pen = 0;
    FT_UInt previous = 0;
    for (size_t i = line.begin; i < line.end;) {
        FT_UInt index = FT_Get_Char_Index(font.file->face, nextCodePoint(text, i));
        // Kerning and advances add up as in measure(), so the line takes the width it was aligned
        // by.
        pen += kern(font, previous, index);
        previous = index;
        const Glyph& shape = glyph(font, index);
        // The pen is rounded to the nearest pixel only here, so rounding doesn't add up along the
        // line: 95 gives 1, 96 gives 2.
        const int left = x + static_cast<int>((pen + kOne / 2) / kOne) + shape.left;
        const int top = baseline - shape.top;
        pen += shape.advance;
        // The part of the glyph inside the bitmap; overlapping glyphs keep the larger coverage.
        const int firstColumn = std::max(0, -left);
        // With left at 8 in a bitmap 10 wide, a glyph 5 wide draws columns 0 and 1; with left at
        // -2 it starts at column 2.
        const int endColumn = std::min(shape.width, out.width - left);
        for (int row = std::max(0, -top); row < shape.height && top + row < out.height; ++row) {
            const uint8_t* source = font.pool.data() + shape.offset + static_cast<size_t>(row * shape.width);
            uint8_t* target = out.coverage.data() + static_cast<ptrdiff_t>(top + row) * out.width + left;
            for (int column = firstColumn; column < endColumn; ++column) {
                target[column] = std::max(target[column], source[column]);
            }
        }
    }
}

} // namespace engine
