// The interface's quads as a flush sends them: how many draws they take, what an opaque picture
// hides, how a large picture partly under one is cut. No window: the texture of a quad is a handle.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/interface/InterfaceQuads.h"

namespace Engine::Sdl {
namespace {

constexpr glm::vec4 White{1.0f};
constexpr glm::vec4 WholeUv{0.0f, 0.0f, 1.0f, 1.0f};

void Image(InterfaceQuads& quads, PixelRect rect, std::uint32_t texture, bool opaque = false) {
    quads.AddImage(rect, TextureHandle{texture}, White, {}, WholeUv,
                   opaque ? std::optional<PixelRect>(rect) : std::nullopt);
}

float ShownArea(const InterfaceQuads& quads) {
    float area = 0.0f;
    const auto drawn = quads.Drawn();
    for (std::size_t q = 0; q + 3 < drawn.size(); q += 4) {
        area += (drawn[q + 3].x - drawn[q].x) * (drawn[q + 3].y - drawn[q].y);
    }
    return area;
}

TEST(InterfaceQuads, QuadsInARowShareADrawUntilTheirPictureKindOrClipChanges) {
    const PixelRect box{0, 0, 10, 10};
    const PixelRect clip{0, 0, 50, 50};
    struct Case {
        std::string name;
        std::vector<std::string> steps;  // "image N", "panel", "clip", "noclip"
        int draws;
    };
    const std::vector<Case> cases = {
        {"one picture", {"image 1", "image 1", "image 1"}, 1},
        {"pictures by turns", {"image 1", "image 2", "image 1"}, 3},
        {"a panel between", {"image 1", "panel", "image 1"}, 3},
        {"panels in a row", {"panel", "panel"}, 1},
        {"a clip and back", {"image 1", "clip", "image 1", "noclip", "image 1"}, 3},
        {"the same clip twice", {"clip", "image 1", "clip", "image 1"}, 1},
    };
    for (const Case& c : cases) {
        InterfaceQuads quads;
        for (const std::string& step : c.steps) {
            if (step == "panel") quads.AddPanel(box, {}, {});
            else if (step == "clip") quads.SetClip(clip);
            else if (step == "noclip") quads.SetClip(std::nullopt);
            else Image(quads, box, static_cast<std::uint32_t>(std::stoi(step.substr(6))));
        }
        quads.Gather(true);
        EXPECT_EQ(static_cast<int>(quads.Ranges().size()), c.draws) << c.name;
        int sent = 0;
        for (const InterfaceQuads::Range& range : quads.Ranges()) {
            EXPECT_EQ(range.firstQuad, sent) << c.name;
            sent += range.quadCount;
        }
        EXPECT_EQ(sent, quads.QuadCount()) << c.name << ": nothing hidden, every quad sent once";
    }
}

TEST(InterfaceQuads, WhatAnOpaquePictureRecordedLaterHidesIsLeftOutAndNothingDrawnAfterIt) {
    InterfaceQuads quads;
    Image(quads, {10, 10, 20, 20}, 1);          // wholly under the card
    Image(quads, {0, 0, 100, 100}, 2, true);    // the card
    Image(quads, {10, 10, 20, 20}, 3);          // over it
    quads.AddPanel({50, 50, 200, 10}, {}, {});  // partly off it, small: drawn whole
    quads.Gather(true);
    EXPECT_EQ(quads.Hidden(), 1);
    ASSERT_EQ(quads.Ranges().size(), 3u);
    EXPECT_EQ(quads.Ranges()[0].texture, TextureHandle{2});
    EXPECT_EQ(quads.Ranges()[1].texture, TextureHandle{3});

    quads.Gather(false);  // as recorded, for comparison
    EXPECT_EQ(quads.Hidden(), 0);
    EXPECT_EQ(quads.Ranges().size(), 4u);
}

TEST(InterfaceQuads, ALargePicturePartlyUnderAnOpaqueOneIsCutToWhatShows) {
    InterfaceQuads quads;
    Image(quads, {0, 0, 400, 400}, 1);            // a backdrop
    Image(quads, {100, 100, 200, 200}, 2, true);  // an opaque card in its middle
    quads.Gather(true);
    ASSERT_EQ(quads.Ranges().size(), 2u);
    EXPECT_EQ(quads.Ranges()[0].quadCount, 4) << "the frame around the card, in four pieces";
    EXPECT_FLOAT_EQ(ShownArea(quads), 400.0f * 400.0f - 200.0f * 200.0f + 200.0f * 200.0f);
    // Each piece reads the part of the picture under it.
    const auto drawn = quads.Drawn();
    for (std::size_t v = 0; v < 16; ++v) {
        EXPECT_FLOAT_EQ(drawn[v].u, drawn[v].x / 400.0f);
        EXPECT_FLOAT_EQ(drawn[v].v, drawn[v].y / 400.0f);
    }

    // A small one is drawn whole: its pieces would cost more than the pixels they save.
    InterfaceQuads small;
    Image(small, {0, 0, 40, 40}, 1);
    Image(small, {10, 10, 20, 20}, 2, true);
    small.Gather(true);
    EXPECT_EQ(small.Ranges()[0].quadCount, 1);
}

TEST(InterfaceQuads, AnOpaqueAreaCountsOnlyInsideItsClipAndAQuadOutsideItsClipIsLeftOut) {
    InterfaceQuads quads;
    Image(quads, {0, 0, 10, 10}, 1);  // under the opaque picture's rect, but outside its clip
    quads.SetClip(PixelRect{50, 50, 100, 100});
    Image(quads, {200, 200, 10, 10}, 3);      // wholly outside its clip
    Image(quads, {0, 0, 100, 100}, 2, true);  // hides only where its clip lets it show
    quads.Gather(true);
    EXPECT_EQ(quads.Hidden(), 1);
    ASSERT_EQ(quads.Ranges().size(), 2u);
    EXPECT_EQ(quads.Ranges()[0].texture, TextureHandle{1});
    EXPECT_EQ(quads.Ranges()[1].texture, TextureHandle{2});
    ASSERT_TRUE(quads.Ranges()[1].clip.has_value());
    EXPECT_EQ(quads.Ranges()[1].clip->x, 50.0f);
    EXPECT_FALSE(quads.Ranges()[0].clip.has_value());
}

TEST(InterfaceQuads, NothingIsRecordedForWhatCoversNoPixel) {
    InterfaceQuads quads;
    quads.AddPanel({0, 0, 0, 10}, {}, {});
    quads.AddPanel({0, 0, 10, 10}, {}, ImageFill{0.0f});
    quads.AddImage({0, 0, 10, 10}, TextureHandle{1}, White, ImageFill{std::nanf("")}, WholeUv, std::nullopt);
    quads.AddImage({0, 0, 10, -1}, TextureHandle{1}, White, {}, WholeUv, std::nullopt);
    quads.AddImageQuad({glm::vec2{0, 0}, {10, 10}, {20, 20}, {30, 30}}, TextureHandle{1}, White,
                       WholeUv);  // folded flat
    EXPECT_EQ(quads.QuadCount(), 0);

    // A fill from the right keeps its right part, with the picture's coordinates there.
    quads.AddImage({0, 0, 100, 10}, TextureHandle{1}, White, ImageFill{0.25f, ImageFill::Origin::Right}, WholeUv,
                   std::nullopt);
    quads.Gather(true);
    ASSERT_EQ(quads.Drawn().size(), 4u);
    EXPECT_FLOAT_EQ(quads.Drawn()[0].x, 75.0f);
    EXPECT_FLOAT_EQ(quads.Drawn()[0].u, 0.75f);
}

TEST(InterfaceQuads, TheDigestChangesWithWhatIsDrawnAndOnlyWithIt) {
    const auto digest = [](glm::vec4 color, std::uint32_t texture) {
        InterfaceQuads quads;
        quads.AddImage({0, 0, 10, 10}, TextureHandle{texture}, color, {}, WholeUv, std::nullopt);
        return quads.Digest();
    };
    EXPECT_EQ(digest(White, 1), digest(White, 1));
    EXPECT_NE(digest(White, 1), digest(glm::vec4(1, 1, 1, 0.5f), 1));
    EXPECT_NE(digest(White, 1), digest(White, 2));
}

}  // namespace
}  // namespace Engine::Sdl
