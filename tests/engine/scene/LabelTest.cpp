/*
 * Checks the sizes, line counts and draw-list entries of labels that show TrueType text. Expected
 * widths and heights come from Reference, which asks FreeType directly about the same font file
 * and size, so a label is compared with the library and not with its own arithmetic. The measuring
 * tests read a label straight after creating or changing it, with no frame run. The drawing test
 * instead adds the label to the scene, calls step() and then reads the draw list, and the last
 * test reads the captured log.
 */
#include <gtest/gtest.h>

#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/Label.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A Debian font (fonts-dejavu-core) read by absolute path, so the test does not depend on the
// generated asset tree.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Advance width and line height straight from FreeType, independently of the Label code.
struct Reference {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit Reference(float size) {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kFont.c_str(), 0, &face);
        // FreeType takes sizes in 1/64 units, so 40 becomes 2560. At 72 dpi one point is one
        // pixel, which makes the results pixels, and a width of 0 means the same as the height.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    }
    ~Reference() {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    float width(std::u32string_view codePoints) const {
        float total = 0;
        FT_UInt previous = 0;
        for (char32_t c : codePoints) {
            FT_UInt glyph = FT_Get_Char_Index(face, c);
            FT_Vector kern{};
            // Index 0 is FreeType's missing glyph, so kerning is skipped for the first character
            // and after one the font lacks.
            if (previous && FT_HAS_KERNING(face)) {
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
            }
            FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT);
            total += static_cast<float>(kern.x + face->glyph->advance.x) / 64.0f;
            previous = glyph;
        }
        return total;
    }
    float lineHeight() const { return static_cast<float>(face->size->metrics.height) / 64.0f; }
};

} // namespace

class LabelTest : public EngineFixture {};

TEST_F(LabelTest, ContentSizeComesFromTheFontMetrics) {
    Reference font(40);
    Label* label = Label::createWithTTF("Score: 100", kFont, 40);
    // The label rounds its summed advance up to a whole pixel, while the height is compared
    // without rounding.
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(font.width(U"Score: 100")));
    EXPECT_FLOAT_EQ(label->getContentSize().height, font.lineHeight());
    EXPECT_GT(label->getContentSize().width, 100.0f) << "a real font, not a stand-in";
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    label->setString("Score: 1000000");
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(font.width(U"Score: 1000000")));
    label->setString("two\nlines");
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * font.lineHeight());
    // The widest line sets the width, and "lines" is longer than "two".
    EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(font.width(U"lines")));
}

TEST_F(LabelTest, Utf8IsMeasuredByCodePointWhicheverSignCharHas) {
    // Bytes from 0x80 up are negative where char is signed (x86-64) and positive where it is not
    // (arm64); both must read the same code points.
    Reference font(40);
    // A byte that can't start a sequence (0xff) and a lead byte cut off by the end of the string
    // (0xc3) each count as one U+FFFD, so they add that glyph's width rather than vanish.
    const struct {
        const char* utf8;
        std::u32string_view codePoints;
    } cases[] = {
        {"caf\u00e9", U"caf\u00e9"},
        {"5 \u20ac", U"5 \u20ac"},
        {"caf\xff", U"caf\ufffd"},
        {"caf\xc3", U"caf\ufffd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        Label* label = Label::createWithTTF(c.utf8, kFont, 40);
        EXPECT_FLOAT_EQ(label->getContentSize().width, std::ceil(font.width(c.codePoints)));
    }
}

TEST_F(LabelTest, DimensionsWrapWordsAndFixTheSize) {
    Reference font(24);
    const std::string text = "Are you want to continue with coin";
    Label* label = Label::createWithTTF(text, kFont, 24, Size(150, 500), TextHAlignment::LEFT);
    EXPECT_EQ(label->getContentSize(), Size(150, 500));
    EXPECT_GT(label->getLineCount(), 1);
    // The text has seven words, so breaking between words can't give more than seven lines.
    EXPECT_LT(label->getLineCount(), 8);

    // A height of 0 leaves the height to follow the wrapped lines, where the fixed 500 above
    // ignored them.
    label->setDimensions(150, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    static_cast<float>(label->getLineCount()) * font.lineHeight());
    label->setDimensions(10000, 0);
    EXPECT_EQ(label->getLineCount(), 1);
}

TEST_F(LabelTest, DrawsATextRunWithItsBoxAndColour) {
    Label* label = Label::createWithTTF("PAUSE", kFont, 64, Size::ZERO, TextHAlignment::CENTER);
    label->setTextColor(Color4B{0, 0, 0, 255});
    label->setOpacity(128);
    label->setPosition(360, 640);
    scene()->addChild(label);
    step();
    const DrawList& list = Director::getInstance()->getDrawList();
    EXPECT_TRUE(list.getQuads().empty());
    // This has to be an ASSERT, because the next line indexes the list.
    ASSERT_EQ(list.getTexts().size(), 1u);
    const DrawText& run = list.getTexts()[0];
    EXPECT_EQ(run.quadIndex, 0u);
    EXPECT_EQ(run.label, label);
    EXPECT_EQ(*run.text, "PAUSE");
    EXPECT_EQ(*run.fontPath, kFont);
    EXPECT_FLOAT_EQ(run.fontSize, 64);
    EXPECT_EQ(run.hAlignment, TextHAlignment::CENTER);
    // The label's opacity scales the alpha of the text colour: 255 * 128 / 255 = 128.
    EXPECT_EQ(run.color, (Color4B{0, 0, 0, 128}));
    Vec2 corner = run.transform.apply({0, 0});
    // With the middle anchor the box starts half its size to the left of and below the position
    // (360, 640).
    EXPECT_FLOAT_EQ(corner.x, 360 - label->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(corner.y, 640 - label->getContentSize().height / 2);
}

// The two labels ask for the same path at sizes 20 and 30 and still leave one log line, so the
// report is per path and not per label or size. Creation succeeds without the font, and the string
// is kept.
TEST_F(LabelTest, MissingFontLogsOnceAndMeasuresNothing) {
    Label* first = Label::createWithTTF("hello", "fonts/none.ttf", 20);
    Label* second = Label::createWithTTF("again", "fonts/none.ttf", 30);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size::ZERO);
    EXPECT_EQ(second->getString(), "again");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0], "-9005: font not found: fonts/none.ttf");
}
