// The interface's shared pages: where pictures are packed, moved, refused and recycled, and that a
// picture drawn from a page is the picture drawn from its own texture, to its edges.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/backend/sdl/GlInterfaceAtlas.h"
#include "engine/backend/sdl/GlInterfaceBatch.h"
#include "engine/backend/sdl/GlTextureStore.h"

namespace Engine::Sdl::Testing {
namespace {

using Format = GlInterfaceAtlas::Format;

class InterfaceAtlasTest : public RenderTest {};

TEST_F(InterfaceAtlasTest, PicturesArePackedReplacedRefusedAndTheirRoomRecycled) {
    if (IsSkipped() || HasFatalFailure()) return;
    GlTextureStore store;
    // Two pages of 64 × 40: each holds the white block and two 28 × 28 pictures (framed, 30 × 30).
    GlInterfaceAtlas atlas(store, {64, 40}, 2);
    const std::vector<std::uint8_t> square = SolidPixels(28, 28, {200, 10, 10, 255});
    int keys[6] = {};
    const GlInterfaceAtlas::Block* first = atlas.Place(&keys[0], 1, 28, 28, square, Format::Rgba);
    ASSERT_NE(first, nullptr);
    const glm::ivec2 firstAt = first->origin;
    EXPECT_EQ(first->size, glm::ivec2(28, 28));
    ASSERT_NE(atlas.Place(&keys[1], 1, 28, 28, square, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.PageCount(), 1u);

    // Changed at the same size: where it was, and its old revision is gone.
    const GlInterfaceAtlas::Block* again = atlas.Place(&keys[0], 2, 28, 28, square, Format::Rgba);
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
    const std::vector<std::uint8_t> big = SolidPixels(GlInterfaceAtlas::MostSide + 1, 1, {0, 0, 0, 255});
    EXPECT_EQ(atlas.Place(&keys[5], 1, GlInterfaceAtlas::MostSide + 1, 1, big, Format::Rgba), nullptr);
    EXPECT_EQ(atlas.Place(&keys[5], 1, 4, 4, square, Format::Rgba), nullptr);

    // Released, the room comes back once the frame is drawn (quads of this frame may still read it).
    atlas.Release(&keys[0]);
    atlas.Release(&keys[1]);
    EXPECT_EQ(atlas.Place(&keys[4], 1, 28, 28, square, Format::Rgba), nullptr) << "not before the frame is drawn";
    atlas.Recycle();
    const GlInterfaceAtlas::Block* recycled = atlas.Place(&keys[4], 1, 28, 28, square, Format::Rgba);
    ASSERT_NE(recycled, nullptr);
    EXPECT_EQ(recycled->origin, firstAt);
    EXPECT_EQ(atlas.PlacedCount(), 3u);
}

TEST_F(InterfaceAtlasTest, ReleasedRoomIsReusedAndAPageMostlyLeftByReleasedPicturesIsEmptied) {
    if (IsSkipped() || HasFatalFailure()) return;
    GlTextureStore store;
    // One page of 64 × 40: the white block and one shelf of three 18 × 18 pictures (framed, 20 × 20).
    GlInterfaceAtlas atlas(store, {64, 40}, 1);
    const std::vector<std::uint8_t> square = SolidPixels(18, 18, {10, 200, 10, 255});
    int keys[5] = {};
    for (int i = 0; i < 3; ++i) ASSERT_NE(atlas.Place(&keys[i], 1, 18, 18, square, Format::Rgba), nullptr);
    const glm::ivec2 firstAt = atlas.Find(&keys[0], 1)->origin;
    atlas.Release(&keys[0]);
    EXPECT_EQ(atlas.Place(&keys[3], 1, 18, 18, square, Format::Rgba), nullptr) << "its room comes back once the frame is drawn";
    atlas.Recycle();
    const GlInterfaceAtlas::Block* reused = atlas.Place(&keys[3], 1, 18, 18, square, Format::Rgba);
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

// Red, green and blue pictures packed side by side, each drawn large from its page: every pixel the
// one its own texture gives, edges included (no neighbour filtered in), whole or a middle part of it
// (the middle of a sliced card).
TEST_F(InterfaceAtlasTest, APictureFromItsPageIsThePictureFromItsOwnTexture) {
    if (IsSkipped() || HasFatalFailure()) return;
    GlInterfaceBatch& batch = renderer->Interface();
    GlInterfaceAtlas& pages = batch.Pictures();
    const glm::u8vec4 colours[3] = {{230, 20, 20, 255}, {20, 230, 20, 255}, {20, 20, 230, 128}};
    std::vector<std::vector<std::uint8_t>> pictures;
    std::vector<TextureHandle> own;
    std::vector<GlInterfaceAtlas::Block> blocks;
    int keys[3] = {};
    for (int i = 0; i < 3; ++i) {
        // 4 × 4, a lighter left column: a gradient across its edge shows where it is read.
        std::vector<std::uint8_t> pixels = SolidPixels(4, 4, colours[i]);
        for (int y = 0; y < 4; ++y) pixels[static_cast<std::size_t>(y * 16 + 1)] = 250;
        pictures.push_back(pixels);
        own.push_back(renderer->UploadTexture(4, 4, pixels, TextureSettings{true, false, false}));
        const GlInterfaceAtlas::Block* block = pages.Place(&keys[i], 1, 4, 4, pixels, Format::Rgba);
        ASSERT_NE(block, nullptr);
        blocks.push_back(*block);
    }
    const glm::vec4 parts[2] = {{0.0f, 0.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.75f, 0.75f}};
    for (const glm::vec4 part : parts) {
        const auto draw = [&](bool shared) {
            renderer->BeginFrame(width, height, {0.1f, 0.1f, 0.1f, 1.0f});
            for (int i = 0; i < 3; ++i) {
                const PixelRect rect{40.0f + 160.0f * static_cast<float>(i), 100.0f, 150.0f, 150.0f};
                const GlInterfaceAtlas::Block& block = blocks[static_cast<std::size_t>(i)];
                const glm::vec4 uv = shared ? glm::vec4(block.Map({part.x, part.y}), block.Map({part.z, part.w})) : part;
                batch.DrawImage(rect, shared ? block.page : own[static_cast<std::size_t>(i)], glm::vec4(1.0f), {}, uv);
            }
            renderer->EndFrame();
            PixelImage image = renderer->ReadPixels();
            Keep(image, std::string(shared ? "atlas-page-" : "atlas-own-") + (part.x > 0.0f ? "middle" : "whole"));
            window->Swap();
            return image;
        };
        const PixelImage alone = draw(false);
        const PixelImage shared = draw(true);
        EXPECT_EQ(renderer->LastFrame().interfaceDrawCalls, 1) << "three pictures, one draw";
        int differ = 0;
        for (int y = 0; y < alone.height; ++y) {
            for (int x = 0; x < alone.width; ++x) {
                differ += ChannelDistance(alone.At(x, y), shared.At(x, y)) > 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "part (" << part.x << ", " << part.y << ")";
    }
    for (int i = 0; i < 3; ++i) {
        pages.Release(&keys[i]);
        renderer->ReleaseTexture(own[static_cast<std::size_t>(i)]);
    }
}

// The page starts as tall as a first screen needs and grows, once a picture finds no room, keeping
// what it holds where it was; text whose page was emptied to make room for a large picture (laid
// where the text was) is baked and placed again. Text, a picture and plain colour read the same
// through both.
TEST_F(InterfaceAtlasTest, TextAndPicturesReadTheSameAfterTheirPageGrewAndAfterItWasEmptied) {
    if (IsSkipped() || HasFatalFailure()) return;
    GlInterfaceBatch& batch = renderer->Interface();
    if (!batch.HasFont()) GTEST_SKIP() << "no interface font";
    GlInterfaceAtlas& pages = batch.Pictures();
    std::vector<std::uint8_t> picture = SolidPixels(8, 8, {40, 160, 220, 255});
    for (int y = 0; y < 8; ++y) picture[static_cast<std::size_t>(y * 32)] = 250;  // a lighter left column
    int pictureKey = 0;
    const auto text = [&](const std::string& name) {
        renderer->BeginFrame(width, height, {0.1f, 0.1f, 0.1f, 1.0f});
        batch.DrawText("Éclosion 5 % · Température", {40.0f, 120.0f}, 20.0f, glm::vec4(1.0f));
        if (const GlInterfaceAtlas::Block* block = pages.Find(&pictureKey, 1)) {
            batch.DrawImage({40.0f, 200.0f, 120.0f, 120.0f}, block->page, glm::vec4(1.0f), {},
                            glm::vec4(block->Map({0.0f, 0.0f}), block->Map({1.0f, 1.0f})));
        }
        batch.DrawImage({200.0f, 200.0f, 120.0f, 60.0f}, TextureHandle{}, {0.9f, 0.5f, 0.2f, 1.0f}, {}, {0.0f, 0.0f, 1.0f, 1.0f});
        renderer->EndFrame();
        PixelImage image = renderer->ReadPixels();
        Keep(image, name);
        window->Swap();
        return image;
    };
    ASSERT_NE(pages.Place(&pictureKey, 1, 8, 8, picture, Format::Rgba), nullptr);
    const glm::ivec2 pictureAt = pages.Find(&pictureKey, 1)->origin;
    const PixelImage before = text("atlas-text-before");
    const auto differ = [&](const PixelImage& image) {
        int count = 0;
        for (int y = 0; y < before.height; ++y) {
            for (int x = 0; x < before.width; ++x) {
                count += ChannelDistance(before.At(x, y), image.At(x, y)) > 1 ? 1 : 0;
            }
        }
        return count;
    };
    // Taller than the page's first rows: refused, then the page grows once the frame is drawn.
    const std::vector<std::uint8_t> large = SolidPixels(1000, 900, {90, 90, 90, 255});
    const std::vector<std::uint8_t> larger = SolidPixels(1020, 1000, {90, 90, 90, 255});
    int keys[5] = {};
    const int roomBefore = pages.RoomMade();
    EXPECT_EQ(pages.Place(&keys[0], 1, 1000, 900, large, Format::Rgba), nullptr) << "beyond the page's first rows";
    text("atlas-text-grown");
    EXPECT_EQ(pages.RoomMade(), roomBefore + 1) << "the page grew";
    EXPECT_EQ(pages.Evictions(), 0) << "and kept what it held";
    ASSERT_NE(pages.Find(&pictureKey, 1), nullptr);
    EXPECT_EQ(pages.Find(&pictureKey, 1)->origin, pictureAt);
    EXPECT_EQ(differ(text("atlas-text-grown-again")), 0);
    EXPECT_EQ(renderer->LastFrame().interfaceDrawCalls, 1) << "text, picture and colour from the grown page";

    // Large pictures fill the page; those beside the text are let go, and a larger one finds no room.
    for (int i = 0; i < 4; ++i) ASSERT_NE(pages.Place(&keys[i], 1, 1000, 900, large, Format::Rgba), nullptr) << i;
    pages.Release(&keys[0]);
    pages.Release(&keys[1]);
    EXPECT_EQ(pages.Place(&keys[4], 1, 1020, 1000, larger, Format::Rgba), nullptr);
    renderer->BeginFrame(width, height, {0.1f, 0.1f, 0.1f, 1.0f});
    renderer->EndFrame();
    window->Swap();
    EXPECT_EQ(pages.Evictions(), 1) << "the text's page emptied";
    ASSERT_NE(pages.Place(&keys[4], 1, 1020, 1000, larger, Format::Rgba), nullptr) << "the room won back, over the text";
    pages.Release(&keys[4]);
    ASSERT_NE(pages.Place(&pictureKey, 1, 8, 8, picture, Format::Rgba), nullptr) << "placed again after the emptying";
    text("atlas-text-placed-again");  // the text is baked and placed again as it is drawn
    EXPECT_EQ(differ(text("atlas-text-after")), 0);
    for (int i = 2; i < 4; ++i) pages.Release(&keys[i]);
    pages.Release(&pictureKey);
}

}  // namespace
}  // namespace Engine::Sdl::Testing
