// The interface's shared pages: where pictures are packed, moved, refused and recycled. Headless,
// against the null device (what a page looks like drawn is checked on the screen, with the GL device).
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/interface/InterfaceAtlas.h"

namespace Engine::Sdl {
namespace {

using Format = InterfaceAtlas::Format;

std::vector<std::uint8_t> SolidPixels(int width, int height, glm::u8vec4 color) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    return pixels;
}

TEST(InterfaceAtlas, PicturesArePackedReplacedRefusedAndTheirRoomRecycled) {
    NullRenderDevice device;
    // Two pages of 64 × 40: each holds the white block and two 28 × 28 pictures (framed, 30 × 30).
    InterfaceAtlas atlas(device, {64, 40}, 2);
    const std::vector<std::uint8_t> square = SolidPixels(28, 28, {200, 10, 10, 255});
    int keys[6] = {};
    const InterfaceAtlas::Block* first = atlas.Place(&keys[0], 1, 28, 28, square, Format::Rgba);
    ASSERT_NE(first, nullptr);
    const glm::ivec2 firstAt = first->origin;
    EXPECT_EQ(first->size, glm::ivec2(28, 28));
    ASSERT_NE(atlas.Place(&keys[1], 1, 28, 28, square, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.PageCount(), 1u);

    // Changed at the same size: where it was, and its old revision is gone.
    const InterfaceAtlas::Block* again = atlas.Place(&keys[0], 2, 28, 28, square, Format::Rgba);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->origin, firstAt);
    EXPECT_EQ(atlas.Find(&keys[0], 1), nullptr);
    EXPECT_NE(atlas.Find(&keys[0], 2), nullptr);

    // A third and fourth open the second page; a fifth finds no room and is left to its own texture.
    ASSERT_NE(atlas.Place(&keys[2], 1, 28, 28, square, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.PageCount(), 2u);
    ASSERT_NE(atlas.Place(&keys[3], 1, 28, 28, square, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.Place(&keys[4], 1, 28, 28, square, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.PageCount(), 2u);

    // Too large, or pixels that do not match the size: refused.
    const std::vector<std::uint8_t> big = SolidPixels(InterfaceAtlas::MostSide + 1, 1, {0, 0, 0, 255});
    EXPECT_EQ(atlas.Place(&keys[5], 1, InterfaceAtlas::MostSide + 1, 1, big, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.Place(&keys[5], 1, 4, 4, square, Format::Rgba), nullptr);

    // Released, the room comes back once the frame is drawn (quads of this frame may still read it).
    atlas.Release(&keys[0]);
    atlas.Release(&keys[1]);
    EXPECT_EQ(atlas.Place(&keys[4], 1, 28, 28, square, Format::Rgba), nullptr) << "not before the frame is drawn";
    atlas.Recycle();
    const InterfaceAtlas::Block* recycled = atlas.Place(&keys[4], 1, 28, 28, square, Format::Rgba);
    ASSERT_NE(recycled, nullptr);
    EXPECT_EQ(recycled->origin, firstAt);
    EXPECT_EQ(atlas.PlacedCount(), 3u);
}

TEST(InterfaceAtlas, ReleasedRoomIsReusedAndAPageMostlyLeftByReleasedPicturesIsEmptied) {
    NullRenderDevice device;
    // One page of 64 × 40: the white block and one shelf of three 18 × 18 pictures (framed, 20 × 20).
    InterfaceAtlas atlas(device, {64, 40}, 1);
    const std::vector<std::uint8_t> square = SolidPixels(18, 18, {10, 200, 10, 255});
    int keys[5] = {};
    for (int i = 0; i < 3; ++i) ASSERT_NE(atlas.Place(&keys[i], 1, 18, 18, square, Format::Rgba), nullptr);
    const glm::ivec2 firstAt = atlas.Find(&keys[0], 1)->origin;
    atlas.Release(&keys[0]);
    EXPECT_EQ(atlas.Place(&keys[3], 1, 18, 18, square, Format::Rgba), nullptr)
        << "its room comes back once the frame is drawn";
    atlas.Recycle();
    const InterfaceAtlas::Block* reused = atlas.Place(&keys[3], 1, 18, 18, square, Format::Rgba);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->origin, firstAt);
    EXPECT_EQ(atlas.Evictions(), 0);

    // Two holes too narrow for a wider picture, and most of the page released: it is emptied.
    atlas.Release(&keys[1]);
    atlas.Release(&keys[3]);
    atlas.Recycle();
    const std::vector<std::uint8_t> wide = SolidPixels(30, 18, {10, 10, 200, 255});
    EXPECT_EQ(atlas.Place(&keys[4], 1, 30, 18, wide, Format::Rgba), nullptr);
    EXPECT_NE(atlas.Find(&keys[2], 1), nullptr);
    atlas.Recycle();
    EXPECT_EQ(atlas.Evictions(), 1);
    EXPECT_EQ(atlas.Find(&keys[2], 1), nullptr) << "what the page held is placed again when next drawn";
    EXPECT_NE(atlas.Place(&keys[4], 1, 30, 18, wide, Format::Rgba), nullptr);
    EXPECT_NE(atlas.Place(&keys[2], 1, 18, 18, square, Format::Rgba), nullptr);
}

}  // namespace
}  // namespace Engine::Sdl
