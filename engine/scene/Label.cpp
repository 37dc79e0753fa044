/*
 * Measures text with FreeType and lays it out in lines, then hands the result to a draw list; no
 * glyph is drawn here. Labels with the same font path and size share one LabelFont, whose table of
 * advances grows as new glyphs turn up. A change of text or box runs updateContent, which rebuilds
 * the lines and the content size, and draw passes on what was last worked out.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/TextLines.h"

namespace engine {

/// One font file at one size, with the advances measured so far.
struct LabelFont {
    std::vector<uint8_t> fileData; // FreeType reads the face from this buffer for its whole life
    FT_Face face = nullptr;
    float lineHeight = 0.0f;
    bool kerning = false;
    std::unordered_map<FT_UInt, float> advances;

    // The glyph's advance in pixels, loaded from the face once. A glyph that fails to load is
    // stored with width 0, so it is not tried again.
    float advance(FT_UInt glyph) {
        auto found = advances.find(glyph);
        if (found != advances.end()) {
            return found->second;
        }
        float width = 0.0f;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
            // FreeType counts in 1/64 pixel: 832 is 13.0. The value is read at once because the
            // next load overwrites the face's one glyph slot.
            width = static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
        advances.emplace(glyph, width);
        return width;
    }

    // The correction between two neighbouring glyphs, often negative. Index 0 on the left stands
    // for the start of a run or for a character the font lacks, and gets none.
    float kern(FT_UInt left, FT_UInt right) const {
        FT_Vector delta{};
        if (!kerning || left == 0 || FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0) {
            return 0.0f;
        }
        return static_cast<float>(delta.x) / 64.0f;
    }
};

namespace {

// Started on first use and kept for good. A failed start is kept as null too, and then no font
// loads.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            created = nullptr;
        }
        return created;
    }();
    return library;
}

constexpr char32_t kFirstPrintable = U' ';
constexpr char32_t kLastPrintable = U'~';

/// The face of a font path at a size; null (logged once) when the file is missing or not a font.
LabelFont* faceFor(const std::string& path, float size) {
    // Faces live as long as the process: labels keep raw pointers to them.
    static std::map<std::pair<std::string, float>, std::unique_ptr<LabelFont>> faces;
    // Kept by path alone, while faces goes by path and size: a missing font asked for at three
    // sizes fails three times but is logged once.
    static std::map<std::string, bool> reported;
    auto key = std::make_pair(path, size);
    auto found = faces.find(key);
    if (found != faces.end()) {
        return found->second.get();
    }
    auto face = std::make_unique<LabelFont>();
    face->fileData = FileUtils::getInstance()->getDataFromFile(path);
    FT_Library library = freeType();
    bool ok = library && !face->fileData.empty() &&
              FT_New_Memory_Face(library, face->fileData.data(), static_cast<FT_Long>(face->fileData.size()),
                                 0, &face->face) == 0;
    if (ok &&
        FT_Set_Char_Size(face->face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) != 0) {
        // The face still reads from fileData, so it has to be closed before the return below frees
        // that buffer.
        FT_Done_Face(face->face);
        ok = false;
    }
    if (!ok) {
        if (!reported[path]) {
            reported[path] = true;
            warnf(kLogFont, face->fileData.empty() ? "font not found: %s" : "font cannot be read: %s",
                  path.c_str());
        }
        // The failure is remembered, so later labels with this font do not read the file again.
        faces.emplace(key, nullptr);
        return nullptr;
    }
    face->lineHeight = static_cast<float>(face->face->size->metrics.height) / 64.0f;
    face->kerning = FT_HAS_KERNING(face->face);
    // Printable ASCII is measured now, so that a score or a timer that shows a digit for the first
    // time in play adds nothing to the table (which would allocate in that frame).
    for (char32_t code = kFirstPrintable; code <= kLastPrintable; ++code) {
        face->advance(FT_Get_Char_Index(face->face, code));
    }
    // The map owns the font through a pointer, so its address stays the same as more fonts are
    // added.
    return faces.emplace(key, std::move(face)).first->second.get();
}

/// The width of text[begin, end) on one line.
float measureRun(LabelFont& face, const std::string& text, size_t begin, size_t end) {
    float width = 0.0f;
    FT_UInt previous = 0;
    for (size_t i = begin; i < end;) {
        // nextCodePoint moves i past the character it reads, which is why the loop has no step of
        // its own.
        FT_UInt glyph = FT_Get_Char_Index(face.face, nextCodePoint(text, i));
        // With advances of 13 and 12 and a kerning of -1 between them, two glyphs measure 24. The
        // first one adds no kerning, as previous is still 0.
        width += face.kern(previous, glyph) + face.advance(glyph);
        previous = glyph;
    }
    return width;
}

} // namespace

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    return autoreleasedIf(label, label->initWithTTF(text, fontPath, fontSize, dimensions, hAlign, vAlign));
}

bool Label::initWithTTF(const std::string& labelText, const std::string& path, float size, const Size& box,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    init();
    text = labelText;
    fontPath = path;
    fontSize = size;
    dimensions = box;
    hAlignment = hAlign;
    vAlignment = vAlign;
    // Text, box and face must all be set before updateContent, which reads them. Without a font
    // the label still comes into being, but has no lines.
    face = faceFor(fontPath, fontSize);
    updateContent();
    return true;
}

void Label::setString(const std::string& value) {
    if (value == text) {
        return;
    }
    text = value;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    Size box(width, height);
    if (box == dimensions) {
        return;
    }
    dimensions = box;
    updateContent();
}

// Alignment changes neither the line breaks nor the content size, so nothing is measured again;
// the next draw passes it on.
void Label::setAlignment(TextHAlignment hAlign) {
    hAlignment = hAlign;
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlignment = hAlign;
    vAlignment = vAlign;
}

// Rebuilds lines and content size from text, face and dimensions, so it has to run after a change
// to any of them.
void Label::updateContent() {
    float widest = 0.0f;
    lines.clear();
    float lineHeight = 0.0f;
    if (face) {
        forEachTextLine(
            text, dimensions.width,
            [this](size_t begin, size_t end) { return measureRun(*face, text, begin, end); },
            [&](const TextLine& line) {
                widest = std::max(widest, line.width);
                lines.push_back(line);
            });
        lineHeight = face->lineHeight;
    }
    // The width is rounded up so that the widest line fits: 100.2 gives 101. The height is not:
    // three lines of 28.5 give 85.5.
    Size size(std::ceil(widest), static_cast<float>(lines.size()) * lineHeight);
    // Each side of the box counts by itself: one above 0 replaces the measured value, while 0
    // leaves that side to the text.
    if (dimensions.width > 0) {
        size.width = dimensions.width;
    }
    if (dimensions.height > 0) {
        size.height = dimensions.height;
    }
    setContentSize(size);
}

void Label::draw(DrawList& list, const AffineTransform& toWorld, uint8_t displayedOpacity,
                 const Color3B& displayedColor) {
    if (text.empty() || displayedOpacity == 0) {
        return;
    }
    DrawText& run = list.addText(this);
    // Text and font path go in as pointers to this label's own strings, so the label must outlive
    // the use of the list, and a change made before then shows through.
    run.text = &text;
    run.fontPath = &fontPath;
    run.fontSize = fontSize;
    run.transform = toWorld;
    run.contentSize = getContentSize();
    run.dimensions = dimensions;
    run.lines = lines;
    run.hAlignment = hAlignment;
    run.vAlignment = vAlignment;
    // Each channel is scaled by the displayed one, where 255 leaves it as it is. The division
    // rounds down: 200 * 128 / 255 gives 100.
    run.color = Color4B{static_cast<uint8_t>(textColor.r * displayedColor.r / 255),
                        static_cast<uint8_t>(textColor.g * displayedColor.g / 255),
                        static_cast<uint8_t>(textColor.b * displayedColor.b / 255),
                        static_cast<uint8_t>(textColor.a * displayedOpacity / 255)};
}

} // namespace engine
