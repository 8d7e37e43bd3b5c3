// Pictures painted when first read: asking their size paints nothing, every way of reading or
// changing some of their pixels finds them painted, once, and replacing them all never paints.
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Gives each of the 12 pixels its own colour, so a swapped row or column shows up in a comparison.
// The largest values, x = 3 and y = 2, both give 120, well inside a byte.
Color32 Painted(int x, int y) {
    return Color32(static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(60 * y), 7, 255);
}

// A 4 × 3 picture of Painted() colours, counting how often it is painted.
std::shared_ptr<Texture> Counted(int& paints) {
    // The painter keeps a reference to the caller's counter, so the counter must outlive the
    // texture; the tests declare it first. Painting goes through SetPixel on the very texture
    // being painted, which must not start the painter again, or the count would pass 1.
    return std::make_shared<Texture>(4, 3, [&paints](Texture& picture) {
        ++paints;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, Painted(x, y));
        }
    });
}

TEST(PaintedTexture, SizeAndSettingsPaintNothingAndTheFirstReadPaintsOnceKeepingItsRevision) {
    int paints = 0;
    const auto texture = Counted(paints);
    texture->SetName("Essai");
    texture->SetFilter(TextureFilter::Nearest);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->Wrap(), TextureWrap::Clamp);
    EXPECT_FALSE(texture->Mipmaps());
    // Taken while still unpainted, to be compared with the value after the first read.
    const std::uint64_t revision = texture->Revision();
    EXPECT_EQ(paints, 0);

    EXPECT_EQ(texture->Pixels().size(), 12u);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(texture->Revision(), revision) << "a renderer that read the revision before the pixels uploads once";
    EXPECT_EQ(texture->GetPixel(3, 2), Painted(3, 2));
    // Rows of 4 lie one after another: index 5 is 1 * 4 + 1, the pixel at x = 1, y = 1.
    EXPECT_EQ(texture->Pixels()[5], Painted(1, 1));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(texture->Name(), "Essai");
    EXPECT_EQ(texture->Filter(), TextureFilter::Nearest);
}

TEST(PaintedTexture, EveryWayInFindsItPaintedAndReplacingEveryPixelNeverPaints) {
    struct Case {
        const char* name;
        std::function<std::vector<Color32>(Texture&)> use;  // what the picture then holds
        // The count once use has returned, its own final read included.
        int paints;
        std::vector<Color32> expected;  // empty: the painted picture
    };
    const Color32 blue(0, 0, 255, 255);
    const std::vector<Color32> blues(12, blue);
    std::vector<Color32> oneChanged;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) oneChanged.push_back(Painted(x, y));
    }
    // Index 6 is 1 * 4 + 2, the pixel (2, 1) that the SetPixel and SetPixelBlock cases write.
    oneChanged[6] = blue;
    const Case cases[] = {
        {"Pixels", [](Texture& t) { return t.Pixels(); }, 1, {}},
        {"GetPixel", [](Texture& t) { return std::vector<Color32>{t.GetPixel(0, 0)}; }, 1, {Painted(0, 0)}},
        {"Sample",
         [](Texture& t) { return std::vector<Color32>{Color32::FromColor(t.Sample(0.9f, 0.9f))}; },
         1,
         {Painted(3, 2)}},
        {"SetPixel",
         [&](Texture& t) {
             // The picture must be painted before this write lands; a painter run by the later
             // read would cover the blue again.
             t.SetPixel(2, 1, blue);
             return t.Pixels();
         },
         1, oneChanged},
        {"SetPixelBlock",
         [&](Texture& t) {
             t.SetPixelBlock(2, 1, 1, 1, &blue);
             return t.Pixels();
         },
         1, oneChanged},
        {"copied",
         [](Texture& t) {
             // The source is still unpainted here. Reading the copy must give the painted colours,
             // with one painting in total for both textures.
             const Texture copy(t);
             return copy.Pixels();
         },
         1,
         {}},
        {"assigned",
         [](Texture& t) {
             // Starts at another size, so the 12 expected pixels also prove that assignment
             // carries the size over.
             Texture copy(1, 1);
             copy = t;
             return copy.Pixels();
         },
         1,
         {}},
        {"moved",
         [](Texture& t) {
             const Texture moved(std::move(t));
             return moved.Pixels();
         },
         1,
         {}},
        {"SetPixels",
         [&](Texture& t) {
             t.SetPixels(blues);
             return t.Pixels();
         },
         0, blues},
        {"Fill",
         [&](Texture& t) {
             t.Fill(blue);
             return t.Pixels();
         },
         0, blues},
        {"Resize",
         [&](Texture& t) {
             // Both the size and the contents change: 2 × 2 gives four blue pixels, and none of
             // the old picture is needed.
             t.Resize(2, 2, blue);
             return t.Pixels();
         },
         0, std::vector<Color32>(4, blue)},
    };
    std::vector<Color32> painted;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) painted.push_back(Painted(x, y));
    }
    for (const Case& c : cases) {
        // A new counter and texture for each case, so that every one starts unpainted.
        int paints = 0;
        const auto texture = Counted(paints);
        const std::vector<Color32> held = c.use(*texture);
        EXPECT_EQ(held, c.expected.empty() ? painted : c.expected) << c.name;
        EXPECT_EQ(paints, c.paints) << c.name;
    }

    int paints = 0;
    const auto texture = Counted(paints);
    // Five colours cannot fill 12 pixels. The refusal must also keep the painter, since the next
    // read still expects painted colours.
    EXPECT_THROW(texture->SetPixels(std::vector<Color32>(5, blue)), std::invalid_argument)
        << "not painted yet, still 4 × 3";
    EXPECT_EQ(texture->GetPixel(1, 2), Painted(1, 2)) << "a refused replacement leaves the picture as it was";
    // An empty function leaves nothing to call: the read gives four transparent black pixels
    // instead of throwing.
    EXPECT_EQ(Texture(2, 2, std::function<void(Texture&)>{}).Pixels(), std::vector<Color32>(4, Color32(0, 0, 0, 0)));
}

}  // namespace
