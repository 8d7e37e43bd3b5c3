// The interface's shared pages on the screen: a picture drawn from a page is the picture drawn from
// its own texture, to its edges, and stays so after its page grew or was emptied.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/interface/InterfaceAtlas.h"
#include "engine/render/interface/InterfaceBatch.h"

namespace Engine::Sdl::Testing {
namespace {

using Format = InterfaceAtlas::Format;

class InterfaceAtlasTest : public RenderTest {};

// Red, green and blue pictures packed side by side, each drawn large from its page: every pixel the
// one its own texture gives, edges included (no neighbour filtered in), whole or a middle part of it
// (the middle of a sliced card).
TEST_F(InterfaceAtlasTest, APictureFromItsPageIsThePictureFromItsOwnTexture) {
    if (IsSkipped() || HasFatalFailure()) return;
    InterfaceBatch& batch = renderer->Interface();
    InterfaceAtlas& pages = batch.Pictures();
    const glm::u8vec4 colours[3] = {{230, 20, 20, 255}, {20, 230, 20, 255}, {20, 20, 230, 128}};
    std::vector<std::vector<std::uint8_t>> pictures;
    std::vector<TextureHandle> own;
    std::vector<InterfaceAtlas::Block> blocks;
    int keys[3] = {};
    for (int i = 0; i < 3; ++i) {
        // 4 × 4, a lighter left column: a gradient across its edge shows where it is read.
        std::vector<std::uint8_t> pixels = SolidPixels(4, 4, colours[i]);
        for (int y = 0; y < 4; ++y) pixels[static_cast<std::size_t>(y * 16 + 1)] = 250;
        pictures.push_back(pixels);
        own.push_back(renderer->UploadTexture(4, 4, pixels, TextureSettings{true, false, false}));
        const InterfaceAtlas::Block* block = pages.Place(&keys[i], 1, 4, 4, pixels, Format::Rgba);
        ASSERT_NE(block, nullptr);
        blocks.push_back(*block);
    }
    const glm::vec4 parts[2] = {{0.0f, 0.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.75f, 0.75f}};
    for (const glm::vec4 part : parts) {
        const auto draw = [&](bool shared) {
            renderer->BeginFrame(width, height, {0.1f, 0.1f, 0.1f, 1.0f});
            for (int i = 0; i < 3; ++i) {
                const PixelRect rect{40.0f + 160.0f * static_cast<float>(i), 100.0f, 150.0f, 150.0f};
                const InterfaceAtlas::Block& block = blocks[static_cast<std::size_t>(i)];
                const glm::vec4 uv =
                    shared ? glm::vec4(block.Map({part.x, part.y}), block.Map({part.z, part.w})) : part;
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
    InterfaceBatch& batch = renderer->Interface();
    if (!batch.HasFont()) GTEST_SKIP() << "no interface font";
    InterfaceAtlas& pages = batch.Pictures();
    std::vector<std::uint8_t> picture = SolidPixels(8, 8, {40, 160, 220, 255});
    for (int y = 0; y < 8; ++y) picture[static_cast<std::size_t>(y * 32)] = 250;  // a lighter left column
    int pictureKey = 0;
    const auto text = [&](const std::string& name) {
        renderer->BeginFrame(width, height, {0.1f, 0.1f, 0.1f, 1.0f});
        batch.DrawText("Éclosion 5 % · Température", {40.0f, 120.0f}, 20.0f, glm::vec4(1.0f));
        if (const InterfaceAtlas::Block* block = pages.Find(&pictureKey, 1)) {
            batch.DrawImage({40.0f, 200.0f, 120.0f, 120.0f}, block->page, glm::vec4(1.0f), {},
                            glm::vec4(block->Map({0.0f, 0.0f}), block->Map({1.0f, 1.0f})));
        }
        batch.DrawImage({200.0f, 200.0f, 120.0f, 60.0f}, TextureHandle{}, {0.9f, 0.5f, 0.2f, 1.0f}, {},
                        {0.0f, 0.0f, 1.0f, 1.0f});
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
    ASSERT_NE(pages.Place(&keys[4], 1, 1020, 1000, larger, Format::Rgba), nullptr)
        << "the room won back, over the text";
    pages.Release(&keys[4]);
    ASSERT_NE(pages.Place(&pictureKey, 1, 8, 8, picture, Format::Rgba), nullptr) << "placed again after the emptying";
    text("atlas-text-placed-again");  // the text is baked and placed again as it is drawn
    EXPECT_EQ(differ(text("atlas-text-after")), 0);
    for (int i = 2; i < 4; ++i) pages.Release(&keys[i]);
    pages.Release(&pictureKey);
}

}  // namespace
}  // namespace Engine::Sdl::Testing
