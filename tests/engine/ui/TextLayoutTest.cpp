// Text measurement with the game's font: every French character has a glyph, lines wrap at
// spaces, and alignment places lines where the rectangle says.
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

Font& GameFont() {
    auto font = Font::Default();
    if (!font) throw std::runtime_error("no default font");
    return *font;
}

std::vector<TextRun> Runs(const char* text) { return {TextRun{text, std::nullopt, std::nullopt}}; }

TEST(Font, TheGameFontIsFoundAndHasEveryFrenchCharacter) {
    std::string from;
    ASSERT_NE(Font::DefaultFontBytes(&from), nullptr);
    ASSERT_NE(Font::Default(), nullptr) << from;
    // The build copies it into its assets; the system folder is only the last resort.
    EXPECT_NE(from.find("assets/fonts/DejaVuSans.ttf"), std::string::npos) << from;
    Font& font = GameFont();
    for (const char32_t c : Utf8::Decode("éèêàâôîïùçÇœŒ·•—«»−°ᵉ")) {
        EXPECT_TRUE(font.HasGlyph(c)) << static_cast<unsigned>(c);
        const FontGlyph& glyph = font.Glyph(c);
        EXPECT_TRUE(glyph.hasPicture) << static_cast<unsigned>(c);
        // The atlas holds ink where the glyph was packed.
        const auto& atlas = *font.Atlas();
        int ink = 0;
        for (int y = glyph.atlasRect.y; y < glyph.atlasRect.y + glyph.atlasRect.w; ++y) {
            for (int x = glyph.atlasRect.x; x < glyph.atlasRect.x + glyph.atlasRect.z; ++x)
                ink += atlas.GetPixel(x, y).a > 128;
        }
        EXPECT_GT(ink, 0) << static_cast<unsigned>(c);
    }
    EXPECT_FALSE(font.Glyph(U' ').hasPicture);
    // A character the font lacks is drawn as '?', with its width.
    EXPECT_EQ(font.Resolve(U'\u4E2D'), U'?');
    EXPECT_FLOAT_EQ(font.Advance(U'\u4E2D', 20.0f), font.Advance(U'?', 20.0f));
    // Metrics scale with the size.
    EXPECT_NEAR(font.Advance(U'M', 40.0f), 2.0f * font.Advance(U'M', 20.0f), 1e-4f);
    EXPECT_GT(font.LineHeight(20.0f), font.Ascent(20.0f) + font.Descent(20.0f) - 1e-4f);
}

TEST(TextLayout, LinesBreakAtNewLinesAndWrapAtSpaces) {
    Font& font = GameFont();
    const float word = TextLayout::Measure(&font, Runs("Bonjour"), 20.0f, 1.0f, 0.0f).x;
    const float twoWords = TextLayout::Measure(&font, Runs("Bonjour Bonjour"), 20.0f, 1.0f, 0.0f).x;
    ASSERT_GT(twoWords, 2.0f * word);

    TextLayoutSettings settings;
    settings.fontSize = 20.0f;
    settings.rect = glm::vec4(0.0f, 0.0f, twoWords - 1.0f, 200.0f);
    const auto wrapped = TextLayout::Layout(&font, Runs("Bonjour Bonjour"), settings);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_NEAR(wrapped.lines[0].width, word, 1e-3f);  // the space stays at the end of the first line, unmeasured
    EXPECT_NEAR(wrapped.lines[0].baseline - wrapped.lines[1].baseline, font.LineHeight(20.0f), 1e-3f);

    settings.wrap = false;
    EXPECT_EQ(TextLayout::Layout(&font, Runs("Bonjour Bonjour"), settings).lines.size(), 1u);
    EXPECT_EQ(TextLayout::Layout(&font, Runs("a\n\nb"), settings).lines.size(), 3u);

    // A word wider than the line is cut, never lost.
    settings.wrap = true;
    settings.rect.z = word * 0.6f;
    const auto cut = TextLayout::Layout(&font, Runs("Bonjour"), settings);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(cut.glyphs.size(), 7u);
    // French no-break spaces keep a number with its sign.
    settings.rect.z = TextLayout::Measure(&font, Runs("Prestige 100"), 20.0f, 1.0f, 0.0f).x + 1.0f;
    const auto kept = TextLayout::Layout(&font, Runs("Prestige 100\u202F%"), settings);
    ASSERT_EQ(kept.lines.size(), 2u);
    EXPECT_EQ(kept.glyphs[kept.lines[1].firstGlyph].codePoint, U'1');
}

TEST(TextLayout, AlignmentPlacesEachLineInItsRectangle) {
    Font& font = GameFont();
    const glm::vec4 rect(10.0f, 20.0f, 300.0f, 100.0f);
    const float width = TextLayout::Measure(&font, Runs("Oui"), 24.0f, 1.0f, 0.0f).x;
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    const float ascent = font.Ascent(24.0f);
    const float height = font.LineHeight(24.0f);
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10.0f, 120.0f - ascent},
        {TextAnchor::MiddleCenter, 10.0f + (300.0f - width) / 2.0f, 70.0f + height / 2.0f - ascent},
        {TextAnchor::LowerRight, 310.0f - width, 20.0f + height - ascent},
    };
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.fontSize = 24.0f;
        settings.alignment = c.anchor;
        settings.rect = rect;
        const auto result = TextLayout::Layout(&font, Runs("Oui"), settings);
        ASSERT_EQ(result.lines.size(), 1u);
        EXPECT_NEAR(result.glyphs.front().pen.x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(result.lines.front().baseline, c.baseline, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, RichRunsKeepTheirSizeAndColourAndFadeWithTheText) {
    Font& font = GameFont();
    TextLayoutSettings settings;
    settings.fontSize = 30.0f;
    settings.color = glm::vec4(0.2f, 0.2f, 0.2f, 0.5f);
    const auto result =
        TextLayout::Layout(&font, RichText::Parse("A\n<size=10><color=#FF0000>b</color></size>"), settings);
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_EQ(result.glyphs[0].size, 30.0f);
    EXPECT_EQ(result.glyphs[0].color, settings.color);
    EXPECT_EQ(result.glyphs[1].size, 10.0f);
    EXPECT_EQ(result.glyphs[1].color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    // The small second line is only as tall as its own size.
    EXPECT_NEAR(result.height, font.LineHeight(30.0f) + font.LineHeight(10.0f), 1e-3f);
}

}  // namespace
