// The interface batch read back as pixels: rounded panels with borders, horizontal fills, image UVs,
// clipping, and text compared with a composite made on the CPU from the same glyph atlas.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/render/interface/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

namespace Engine::Sdl::Testing {
namespace {

// Finished pictures are compared with these bytes, often exactly, so a test's own colours must
// differ from them clearly: ink is counted as a distance from this colour.
constexpr glm::u8vec4 Background{20, 24, 36, 255};

class InterfaceDrawingTest : public RenderTest {
protected:
    InterfaceBatch& Ui() { return renderer->Interface(); }

    // Dividing the bytes by 255 lets the cleared frame read back as exactly Background, which the
    // EXPECT_EQ checks on untouched pixels rely on.
    void Begin() { renderer->BeginFrame(width, height, glm::vec4(Background) / 255.0f); }

    // Closes the frame that Begin opened and returns its pixels. They are read before the swap,
    // because the content of a back buffer is undefined after it. The artefact name should differ
    // between frames, or one kept picture could take the place of another.
    PixelImage Finish(const std::string& artefact) {
        renderer->EndFrame();
        PixelImage image = renderer->ReadPixels();
        Keep(image, artefact);
        window->Swap();
        return image;
    }
};

// The panel spans x 100 to 340 and y 100 to 220, so the top-left arc is centred on (130, 130) with
// radius 30. The centre of pixel (105, 105) lies 24.5 from it on both axes, about 34.6 away, hence
// outside; that of (125, 125) is about 6.4 away, well within the fill. Along the straight sides
// the border takes the first 4 pixels: x 101 is border, x 110 is fill.
TEST_F(InterfaceDrawingTest, RoundedPanelHasTransparentCornersAFilledCentreAndItsBorder) {
    const glm::u8vec4 fill{240, 200, 100, 255};
    const glm::u8vec4 border{40, 40, 200, 255};
    PanelStyle style;
    style.fillColor = glm::vec4(fill) / 255.0f;
    style.cornerRadius = 30.0f;
    style.borderWidth = 4.0f;
    style.borderColor = glm::vec4(border) / 255.0f;
    Begin();
    Ui().DrawPanel({100, 100, 240, 120}, style);
    const PixelImage image = Finish("rounded-panel");

    EXPECT_EQ(image.At(101, 101), Background) << "top-left corner outside the rounding";
    EXPECT_EQ(image.At(338, 218), Background) << "bottom-right corner";
    EXPECT_LE(ChannelDistance(image.At(220, 160), fill), 1) << "centre";
    EXPECT_LE(ChannelDistance(image.At(101, 160), border), 1) << "left edge is border";
    EXPECT_LE(ChannelDistance(image.At(220, 102), border), 1) << "top edge is border";
    EXPECT_LE(ChannelDistance(image.At(110, 160), fill), 1) << "inside the border";
    // On the diagonal the rounding leaves the corner of the box empty but fills in from the arc.
    EXPECT_EQ(image.At(105, 105), Background);
    EXPECT_LE(ChannelDistance(image.At(125, 125), fill), 1);
    EXPECT_EQ(image.At(99, 160), Background) << "nothing outside the rectangle";
}

// The share is kept at the side of its origin and the rest is not drawn. On a rectangle from x 50
// to 450 the samples fall at x 90, 210 and 410. Half from the left keeps 50 to 250, so the first
// two show; a quarter from the right keeps 350 to 450, so only the last does. A share above one,
// such as 3, counts as one.
TEST_F(InterfaceDrawingTest, FillsShowTheirShareFromTheirSide) {
    struct Case {
        const char* name;
        ImageFill fill;
        bool leftShown;    // x at 10 % of the width
        bool middleShown;  // x at 40 %
        bool rightShown;   // x at 90 %
    };
    const Case cases[] = {
        {"half-from-left", {0.5f, ImageFill::Origin::Left}, true, true, false},
        {"quarter-from-right", {0.25f, ImageFill::Origin::Right}, false, false, true},
        {"empty", {0.0f, ImageFill::Origin::Left}, false, false, false},
        {"whole", {1.0f, ImageFill::Origin::Right}, true, true, true},
        {"over-full-is-whole", {3.0f, ImageFill::Origin::Left}, true, true, true},
    };
    const glm::u8vec4 red{230, 30, 30, 255};
    // An image and a panel go through the same cases in one frame, on separate rows, so that both
    // ways of drawing must cut alike.
    for (const Case& c : cases) {
        Begin();
        const PixelRect imageRect{50, 300, 400, 40};
        const PixelRect panelRect{50, 400, 400, 40};
        Ui().DrawImage(imageRect, {}, glm::vec4(red) / 255.0f, c.fill);
        PanelStyle style;
        style.fillColor = glm::vec4(red) / 255.0f;
        style.cornerRadius = 8.0f;
        Ui().DrawPanel(panelRect, style, c.fill);
        const PixelImage image = Finish(std::string("fill-") + c.name);
        for (const PixelRect& rect : {imageRect, panelRect}) {
            // The middle row keeps the samples clear of the panel's 8 pixel corner rounding.
            const int y = static_cast<int>(rect.y + rect.height / 2);
            const auto shown = [&](float share) {
                return ChannelDistance(image.At(static_cast<int>(rect.x + rect.width * share), y), red) <= 1;
            };
            EXPECT_EQ(shown(0.1f), c.leftShown) << c.name << " at y " << y;
            EXPECT_EQ(shown(0.4f), c.middleShown) << c.name << " at y " << y;
            EXPECT_EQ(shown(0.9f), c.rightShown) << c.name << " at y " << y;
        }
    }
}

TEST_F(InterfaceDrawingTest, FilledImageIsCutNotSquashed) {
    // Four bytes a texel, red first: byte 0 is the red of the left texel, and byte 6, which is 4 +
    // 2, the blue of the right one.
    std::vector<std::uint8_t> split = SolidPixels(2, 1, {0, 0, 0, 255});
    split[0] = 255;  // left texel red
    split[6] = 255;  // right texel blue
    const TextureHandle texture = renderer->UploadTexture(2, 1, split, TextureSettings{false, false, false});
    Begin();
    Ui().DrawImage({100, 100, 200, 50}, texture, glm::vec4(1.0f));
    // The fill keeps x 200 to 300 of a picture laid from 100 to 300. Coordinates still run over
    // the whole width, so x 280 reads at about 0.9, in the blue texel, just as in the uncut
    // picture above.
    Ui().DrawImage({100, 200, 200, 50}, texture, glm::vec4(1.0f), {0.5f, ImageFill::Origin::Right});
    const PixelImage image = Finish("image-uv-fill");
    EXPECT_EQ(image.At(120, 125), glm::u8vec4(255, 0, 0, 255)) << "UV (0, 0) is the image's top-left";
    EXPECT_EQ(image.At(280, 125), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(image.At(120, 225), Background) << "the left half is cut away";
    EXPECT_EQ(image.At(280, 225), glm::u8vec4(0, 0, 255, 255)) << "the right half stays where it was";
}

// The corners are given in the order top-left, top-right, bottom-left, bottom-right of the
// picture, wherever they lie on the screen. The first and third therefore carry its left, red end:
// at y 100 in the turned quad, at x 500 in the mirrored one. Mirroring reverses the winding of the
// corners, and the quad must still be drawn.
TEST_F(InterfaceDrawingTest, APictureOnFourCornersTurnsAndMirrorsWithItsTexture) {
    std::vector<std::uint8_t> split = SolidPixels(2, 1, {0, 0, 0, 255});
    split[0] = 255;  // left texel red
    split[6] = 255;  // right texel blue
    const TextureHandle texture = renderer->UploadTexture(2, 1, split, TextureSettings{false, false, false});
    const glm::u8vec4 red{255, 0, 0, 255};
    const glm::u8vec4 blue{0, 0, 255, 255};
    Begin();
    // 200 × 50 turned a quarter clockwise: its left end on top.
    Ui().DrawImageQuad({glm::vec2{300, 100}, {300, 300}, {250, 100}, {250, 300}}, texture, glm::vec4(1.0f));
    // Mirrored left to right.
    Ui().DrawImageQuad({glm::vec2{500, 400}, {300, 400}, {500, 450}, {300, 450}}, texture, glm::vec4(1.0f));
    // Folded flat: nothing.
    Ui().DrawImageQuad({glm::vec2{100, 600}, {300, 600}, {100, 600}, {300, 600}}, texture, glm::vec4(1.0f));
    const PixelImage image = Finish("image-turned-mirrored");
    EXPECT_EQ(image.At(275, 125), red) << "the turned picture's left end is on top";
    EXPECT_EQ(image.At(275, 275), blue);
    // Unturned about the same centre, (275, 200), the picture would span x 175 to 375 and y 175 to
    // 225, which includes this point.
    EXPECT_EQ(image.At(200, 200), Background) << "nothing where the unturned picture would lie";
    EXPECT_EQ(image.At(320, 425), blue) << "the mirrored picture's right end is on the left";
    EXPECT_EQ(image.At(480, 425), red);
    EXPECT_EQ(image.At(200, 600), Background);
}

// A clip applies to what is drawn after it is set, and a draw keeps the clip it was given. The
// first panel, x 100 to 300, stays cut at 200 although the clip is lifted before the frame ends.
TEST_F(InterfaceDrawingTest, ClipLimitsWhatFollows) {
    PanelStyle style;
    style.fillColor = {1.0f, 1.0f, 1.0f, 1.0f};
    Begin();
    Ui().SetClip(PixelRect{0, 0, 200, 960});
    Ui().DrawPanel({100, 100, 200, 100}, style);
    Ui().SetClip(std::nullopt);
    Ui().DrawPanel({100, 300, 200, 100}, style);
    const PixelImage image = Finish("clip");
    EXPECT_EQ(image.At(150, 150), glm::u8vec4(255));
    EXPECT_EQ(image.At(250, 150), Background) << "clipped away";
    EXPECT_EQ(image.At(250, 350), glm::u8vec4(255)) << "after the clip is lifted";
}

TEST_F(InterfaceDrawingTest, WhatALaterOpaquePictureHidesIsLeftOutAndThePictureIsTheSame) {
    // A smooth 16 × 16 gradient, so that a piece cut from it with the wrong coordinates shows.
    std::vector<std::uint8_t> gradient = SolidPixels(16, 16, {0, 0, 0, 255});
    // Red rises by 16 a column and green by 16 a row, from 0 to 240, so a shift in either
    // direction changes a channel.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            gradient[static_cast<std::size_t>((y * 16 + x) * 4)] = static_cast<std::uint8_t>(x * 16);
            gradient[static_cast<std::size_t>((y * 16 + x) * 4 + 1)] = static_cast<std::uint8_t>(y * 16);
        }
    }
    const TextureHandle picture = renderer->UploadTexture(16, 16, gradient, TextureSettings{true, false, false});
    // Draws the same seven pictures with hiding on or off. The card covers 130 to 430 on both
    // axes, and an opaque picture can hide only what was drawn before it, so the order of these
    // calls is part of the test.
    const auto draw = [&](bool hide) {
        Ui().SetHidingCovered(hide);
        Begin();
        Ui().DrawImage({60, 60, 420, 420}, picture, glm::vec4(1.0f));      // cut around the card
        Ui().DrawImage({150, 150, 60, 60}, {}, {0.1f, 0.9f, 0.1f, 1.0f});  // wholly under it: left out
        // It spans x 100 to 160 and the card starts at 130: its left 30 columns must survive.
        Ui().DrawImage({100, 300, 60, 60}, {}, {0.9f, 0.1f, 0.9f, 1.0f});  // half out from under it
        Ui().DrawImage({320, 70, 40, 40}, {}, {0.1f, 0.9f, 0.9f, 1.0f});   // where the next is clipped away
        // The clip leaves only x 420 to 460 and y 60 to 100 of the next picture. The square before
        // it, x 320 to 360, lies within that picture's full rectangle but outside the clip, so it
        // must not be taken as hidden.
        Ui().SetClip(PixelRect{420, 60, 40, 40});
        Ui().DrawImage({300, 60, 200, 100}, {}, {0.9f, 0.9f, 0.1f, 1.0f}, {}, {0, 0, 1, 1},
                       PixelRect{300, 60, 200, 100});  // opaque only where its clip lets it be seen
        Ui().SetClip(std::nullopt);
        Ui().DrawImage({130, 130, 300, 300}, {}, {0.2f, 0.3f, 0.8f, 1.0f}, {}, {0, 0, 1, 1},
                       PixelRect{130, 130, 300, 300});                     // the card
        Ui().DrawImage({200, 200, 40, 40}, {}, {0.9f, 0.5f, 0.1f, 1.0f});  // after it: drawn
        return Finish(hide ? "hidden-under-card" : "drawn-under-card");
    };
    const PixelImage whole = draw(false);
    // The count describes the last flush only, so it is taken before the second draw replaces it.
    const int everything = Ui().LastFlushQuads();
    const PixelImage hidden = draw(true);
    int differ = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            // A difference of one level is let through, since coordinates interpolated over a cut
            // piece may round differently from those over the whole picture.
            differ += ChannelDistance(whole.At(x, y), hidden.At(x, y)) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "nothing that shows is left out";
    EXPECT_EQ(everything, 7);
    EXPECT_EQ(Ui().LastFlushHiddenQuads(), 1) << "only the square wholly under the card";
    // One quad is gone and yet the total rises above seven: what remains of a partly covered
    // picture is a frame around the card, which takes several rectangles.
    EXPECT_GT(Ui().LastFlushQuads(), everything) << "the gradient drawn in pieces around the card";
    // The colour is 0.1, 0.9, 0.9 of 255, or 25.5 and 229.5, which may round either way; hence the
    // distance of one.
    EXPECT_LE(ChannelDistance(hidden.At(340, 90), {25, 230, 230, 255}), 1) << "shown where the opaque one is clipped";
    Ui().SetHidingCovered(true);
}

// What the text path should produce, composited on the CPU from the same atlas with the same pen
// rounding: each glyph's coverage laid over the background in order.
PixelImage ReferenceText(const GlyphAtlas& atlas, const FontFace& face, const std::u32string& text, glm::vec2 baseline,
                         float size, glm::vec3 color, int width, int height, std::vector<PlacedGlyph>& pens) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba = SolidPixels(width, height, Background);
    // The pen stays fractional along the whole line and is rounded only to place a glyph. With two
    // advances of 10.4 the third glyph stands at 20.8, rounded to 21; rounding at each step would
    // give 20 and drift further along the line.
    glm::vec2 pen = baseline;
    // Zero stands for no previous character, so the first one gets no kerning.
    char32_t previous = 0;
    for (char32_t c : text) {
        if (previous != 0) {
            pen.x += face.Kerning(previous, c, size);
        }
        // Recorded after kerning and before rounding: the caller hands these pens to DrawGlyphs,
        // which has to land on the same pixels as DrawText.
        pens.push_back({c, pen, glm::vec4(color, 1.0f)});
        const GlyphAtlas::Glyph* glyph = atlas.FindOrFallback(c);
        // The offset leads from the rounded pen to the top-left of the glyph's box, and from there
        // one atlas texel covers one pixel, without scaling or filtering.
        const glm::ivec2 origin = glm::ivec2(std::round(pen.x), std::round(pen.y)) + glm::ivec2(glyph->offset);
        for (int y = glyph->atlasMin.y; y < glyph->atlasMax.y; ++y) {
            for (int x = glyph->atlasMin.x; x < glyph->atlasMax.x; ++x) {
                const float a = atlas.Coverage()[static_cast<std::size_t>(y * atlas.Width() + x)] / 255.0f;
                const int px = origin.x + x - glyph->atlasMin.x;
                const int py = origin.y + y - glyph->atlasMin.y;
                // Without this test an x beyond the right edge would index into the next row, and
                // a y out of range would leave the buffer.
                if (px < 0 || py < 0 || px >= width || py >= height) {
                    continue;
                }
                std::uint8_t* p = &image.rgba[static_cast<std::size_t>((py * width + px) * 4)];
                for (int k = 0; k < 3; ++k) {
                    // Usual blending by coverage, rounded to a byte after each glyph, as an 8-bit
                    // target would store it. Coverage 128 with full red over the background's 20
                    // gives 20 × 0.498 + 255 × 0.502, or 138. Alpha is left at 255.
                    p[k] = static_cast<std::uint8_t>(std::lround(p[k] * (1.0f - a) + color[k] * 255.0f * a));
                }
            }
        }
        pen.x += glyph->advance;
        previous = c;
    }
    return image;
}

// The name becomes part of the test's name and of the kept pictures' names, so it must be unique
// and hold only letters, digits or underscores.
struct TextCase {
    const char* name;
    const char* text;
    float size;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of TextCase;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.text << " at " << c.size << " px"; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class TextDrawing : public InterfaceDrawingTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextDrawing, MatchesItsAtlasAndStaysInItsBox) {
    const TextCase& c = GetParam();
    ASSERT_TRUE(Ui().HasFont());
    ASSERT_NE(Ui().AtlasFor(c.size), nullptr);
    // The batch keeps only the GL copy of its atlas: the reference bakes the same one for itself.
    const std::unique_ptr<GlyphAtlas> atlas =
        GlyphAtlas::Bake(*Ui().Font(), static_cast<int>(std::lround(c.size)), GlyphAtlas::InterfaceCharacters());
    ASSERT_NE(atlas, nullptr);
    const glm::vec2 baseline(30.0f, 200.0f);
    const glm::vec3 color(1.0f, 0.95f, 0.8f);
    // Filled by ReferenceText as it composes, then reused for the second pass below.
    std::vector<PlacedGlyph> pens;
    const PixelImage reference =
        ReferenceText(*atlas, *Ui().Font(), Engine::Utf8::Decode(c.text), baseline, c.size, color, width, height, pens);
    const TextExtent extent = Ui().MeasureText(c.text, c.size);

    // The first pass lets the batch lay out the string, the second gives it the reference's own
    // pens; both must match one reference picture. The pens are moved in place, which works
    // because only one pass moves them.
    for (const bool placedByCaller : {false, true}) {
        Begin();
        if (placedByCaller) {
            for (PlacedGlyph& glyph : pens) {
                glyph.pen.y += 200.0f;  // a second copy lower down, placed by "the engine's layout"
            }
            Ui().DrawGlyphs(pens, c.size);
        } else {
            Ui().DrawText(c.text, baseline, c.size, glm::vec4(color, 1.0f));
        }
        const PixelImage image = Finish(std::string("text-") + c.name + (placedByCaller ? "-placed" : ""));
        const int shift = placedByCaller ? 200 : 0;

        int inked = 0;
        int mismatched = 0;
        int outside = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::u8vec4 drawn = image.At(x, y);
                const bool ink = ChannelDistance(drawn, Background) > 8;
                const float top = baseline.y + static_cast<float>(shift) - extent.ascent - 1.0f;
                const float bottom = baseline.y + static_cast<float>(shift) + extent.descent + 1.0f;
                // The measured box is widened by 2 pixels at the sides and 1 above and below, to
                // leave room for rounded pens and soft glyph edges.
                const bool inBox =
                    x >= baseline.x - 2.0f && x <= baseline.x + extent.width + 2.0f && y >= top && y <= bottom;
                inked += ink ? 1 : 0;
                outside += ink && !inBox ? 1 : 0;
                // The reference was composed at the first baseline, so the lower copy is compared
                // 200 rows up: row 400 of the frame with row 200 of the reference. Rows above the
                // shift have no counterpart and must be plain background.
                const glm::u8vec4 expected = y >= shift ? reference.At(x, y - shift) : Background;
                if (ChannelDistance(drawn, expected) > 2) {
                    ++mismatched;
                }
            }
        }
        // The bar grows with the area of a letter: 1024 pixels at size 32, 169 at size 13. It
        // catches the case where both the drawing and the reference are blank and so agree.
        EXPECT_GT(inked, static_cast<int>(c.size * c.size)) << "the glyphs leave ink";
        EXPECT_EQ(outside, 0) << "ink outside the measured box";
        EXPECT_EQ(mismatched, 0) << "pixels differing from the atlas composite";
    }
}

INSTANTIATE_TEST_SUITE_P(
    InterfaceBatch, TextDrawing,
    ::testing::Values(TextCase{"accents", "Épique · Fée déçue", 32.0f},
                      TextCase{"typography", "« Œuvre » — 1ᵉ • −5 °C ça, œil, Ç", 22.0f},
                      TextCase{"small", "àâôîïùèê Ç", 13.0f},
                      // A display size bakes only what it draws: the same pixels as the full atlas.
                      TextCase{"display", "Tovrelune Éé", 68.0f}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(InterfaceDrawingTest, AccentsAddInkAboveTheLetter) {
    Begin();
    Ui().DrawText("E", {100.0f, 200.0f}, 40.0f, glm::vec4(1.0f));
    Ui().DrawText("É", {200.0f, 200.0f}, 40.0f, glm::vec4(1.0f));
    const PixelImage image = Finish("accent");
    // At size 40 the capitals are 29.2 pixels tall and end near row 170.8. The rows counted, 120
    // to 168, stop just above, so a bare E leaves nothing there and what is counted for É is its
    // accent.
    const float capHeight = 40.0f * 0.73f;  // DejaVu's capitals stand 0.73 em tall
    int plain = 0;
    int accented = 0;
    for (int y = 120; y < static_cast<int>(200.0f - capHeight) - 1; ++y) {
        for (int x = 0; x < 60; ++x) {
            plain += ChannelDistance(image.At(100 + x, y), Background) > 40 ? 1 : 0;
            accented += ChannelDistance(image.At(200 + x, y), Background) > 40 ? 1 : 0;
        }
    }
    EXPECT_EQ(plain, 0);
    EXPECT_GT(accented, 20);
}

// The HUD's icons are symbols the font has but the interface set leaves out (☕ ♒ ☾ ✎ ♻ ☝): they are
// baked into the atlas the first time they are drawn, in the same frame as text already queued.
TEST_F(InterfaceDrawingTest, SymbolsBeyondTheInterfaceSetAreBakedWhenFirstDrawn) {
    const std::string icons[] = {"☕", "♻", "\xEF\xBF\xBD"};  // the last is the replacement mark
    Begin();
    Ui().DrawText("Nourrir", {40.0f, 100.0f}, 30.0f, glm::vec4(1.0f));
    for (std::size_t i = 0; i < 3; ++i) {
        Ui().DrawText(icons[i], {60.0f + 100.0f * static_cast<float>(i), 200.0f}, 48.0f, glm::vec4(1.0f));
    }
    const PixelImage image = Finish("symbols");
    // Returns which pixels of a square carry ink, row by row. The three windows used for the icons
    // start 5 pixels left of their pens, on the same rows, so the same glyph drawn twice would
    // give equal masks and can be told from a different one by comparing them.
    const auto ink = [&](int left, int top, int size) {
        std::vector<bool> mask;
        for (int y = top; y < top + size; ++y) {
            for (int x = left; x < left + size; ++x) mask.push_back(ChannelDistance(image.At(x, y), Background) > 60);
        }
        return mask;
    };
    const std::vector<bool> cup = ink(55, 150, 60);
    const std::vector<bool> arrows = ink(155, 150, 60);
    const std::vector<bool> replacement = ink(255, 150, 60);
    const auto count = [](const std::vector<bool>& mask) { return std::count(mask.begin(), mask.end(), true); };
    EXPECT_GT(count(cup), 100);
    EXPECT_GT(count(arrows), 100);
    // A count of ink alone would not do: a symbol missing from the atlas would still leave ink,
    // that of the replacement mark.
    EXPECT_NE(cup, replacement) << "the cup is drawn as itself, not as the replacement mark";
    EXPECT_NE(arrows, replacement);
    EXPECT_GT(count(ink(40, 75, 60)), 50) << "the text drawn before the atlas grew is still there";
}

}  // namespace
}  // namespace Engine::Sdl::Testing
