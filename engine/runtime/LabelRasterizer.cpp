#include "engine/runtime/LabelRasterizer.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/FileUtils.h"

namespace engine {
namespace {

constexpr long kOne = 64; // 26.6 fixed point

int ceilPixels(long value) {
    return static_cast<int>((value + kOne - 1) / kOne);
}

} // namespace

LabelRasterizer::LabelRasterizer() {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
    }
}

LabelRasterizer::~LabelRasterizer() {
    for (auto& [key, font] : fonts) {
        if (font) {
            FT_Done_Face(font->face);
        }
    }
    if (library) {
        FT_Done_FreeType(library);
    }
}

bool LabelRasterizer::rasterize(const std::string& text, const std::string& fontPath, int pixelSize,
                                float wrapWidth, TextHAlignment alignment, LabelBitmap& out) {
    out.width = 0;
    out.height = 0;
    out.coverage.clear();
    Font* font = fontFor(fontPath, pixelSize);
    if (!font) {
        return false;
    }
    lines.clear();
    forEachTextLine(
        text, wrapWidth,
        [&](size_t begin, size_t end) { return static_cast<float>(measure(*font, text, begin, end)) / kOne; },
        [this](const TextLine& line) { lines.push_back(line); });
    float widest = 0.0f;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    const FT_Size_Metrics& metrics = font->face->size->metrics;
    const int lineHeight = ceilPixels(metrics.height);
    const int ascent = ceilPixels(metrics.ascender);
    out.width = static_cast<int>(std::ceil(widest));
    out.height = static_cast<int>(lines.size()) * lineHeight;
    if (out.width <= 0 || out.height <= 0) {
        out.width = 0;
        out.height = 0;
        return true;
    }
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        float slack = static_cast<float>(out.width) - lines[i].width;
        int x = alignment == TextHAlignment::CENTER  ? static_cast<int>(std::floor(slack / 2))
                : alignment == TextHAlignment::RIGHT ? static_cast<int>(std::floor(slack))
                                                     : 0;
        drawLine(*font, text, lines[i], x, static_cast<int>(i) * lineHeight + ascent, out);
    }
    return true;
}

LabelRasterizer::Font* LabelRasterizer::fontFor(const std::string& fontPath, int pixelSize) {
    auto key = std::make_pair(fontPath, pixelSize);
    if (auto found = fonts.find(key); found != fonts.end()) {
        return found->second.get();
    }
    if (unreadableFonts.contains(fontPath)) {
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->fileData = FileUtils::getInstance()->getDataFromFile(fontPath);
    bool ok = library && !font->fileData.empty() &&
              FT_New_Memory_Face(library, font->fileData.data(), static_cast<FT_Long>(font->fileData.size()),
                                 0, &font->face) == 0;
    if (ok && FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(font->face);
        ok = false;
    }
    if (!ok) {
        unreadableFonts.insert(fontPath);
        warnLine("gles2", kLogGlFont, "cannot read the font " + fontPath + ", its labels are not drawn");
        return nullptr;
    }
    font->kerning = FT_HAS_KERNING(font->face);
    return fonts.emplace(std::move(key), std::move(font)).first->second.get();
}

long LabelRasterizer::measure(Font& font, const std::string& text, size_t begin, size_t end) {
    long width = 0;
    FT_UInt previous = 0;
    for (size_t i = begin; i < end;) {
        FT_UInt glyph = FT_Get_Char_Index(font.face, nextCodePoint(text, i));
        auto found = font.advances.find(glyph);
        if (found == font.advances.end()) {
            long advance =
                FT_Load_Glyph(font.face, glyph, FT_LOAD_DEFAULT) == 0 ? font.face->glyph->advance.x : 0;
            found = font.advances.emplace(glyph, advance).first;
        }
        width += kern(font, previous, glyph) + found->second;
        previous = glyph;
    }
    return width;
}

long LabelRasterizer::kern(const Font& font, unsigned left, unsigned right) const {
    FT_Vector delta{};
    if (!font.kerning || left == 0 ||
        FT_Get_Kerning(font.face, left, right, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return delta.x;
}

void LabelRasterizer::drawLine(Font& font, const std::string& text, const TextLine& line, int x, int baseline,
                               LabelBitmap& out) {
    long pen = 0;
    FT_UInt previous = 0;
    for (size_t i = line.begin; i < line.end;) {
        FT_UInt glyph = FT_Get_Char_Index(font.face, nextCodePoint(text, i));
        pen += kern(font, previous, glyph);
        previous = glyph;
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = font.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int left = x + static_cast<int>((pen + kOne / 2) / kOne) + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        pen += slot->advance.x;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            continue;
        }
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = top + static_cast<int>(row);
            if (y < 0 || y >= out.height) {
                continue;
            }
            // A negative pitch stores the rows bottom up.
            const unsigned char* source =
                bitmap.pitch >= 0
                    ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
                    : bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
            uint8_t* target = out.coverage.data() + static_cast<ptrdiff_t>(y) * out.width;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                int px = left + static_cast<int>(column);
                if (px >= 0 && px < out.width) {
                    target[px] = std::max(target[px], source[column]);
                }
            }
        }
    }
}

} // namespace engine
