// What an opaque part of the interface hides is not drawn: the creature behind the open shop costs
// nothing and the picture is the same; a card's middle hides what is behind it, its rounded corners
// (see-through pixels of its picture) do not.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Tovrelune::RenderTests {
namespace {

TEST_F(GameSceneTest, TheCreatureBehindTheOpenShopIsNotDrawnAndThePictureIsTheSame) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    ASSERT_TRUE(session->Tap("ShopButton"));
    session->Run(60);  // the shop at rest
    Engine::Sdl::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();

    scene.cullUnderInterface = false;
    session->Run(2);
    const Engine::Sdl::PixelImage drawn = Shot("shop-creature-drawn");
    const int creatureDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(creatureDraws, 0) << "the creature, drawn though the shop hides it";

    scene.cullUnderInterface = true;
    session->Run(2);
    const Engine::Sdl::PixelImage hidden = Shot("shop-creature-hidden");
    EXPECT_GE(renderer.LastFrame().hiddenMeshes, creatureDraws);
    int differ = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(drawn.At(x, y), hidden.At(x, y)) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "nothing that was hidden shows";
}

class PictureOpacity : public Engine::Sdl::Testing::RenderTest {};

TEST_F(PictureOpacity, AMiddleIsOpaqueWhereItsCornersAndAnyRegionBeyondThePictureAreNot) {
    if (IsSkipped() || HasFatalFailure()) return;
    // 32 × 32, opaque but for its four 4 × 4 corners: a card with rounded corners.
    auto card = std::make_shared<Engine::Texture>(32, 32, Engine::Color32(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (const glm::ivec2 corner : {glm::ivec2(x, y), glm::ivec2(31 - x, y), glm::ivec2(x, 31 - y), glm::ivec2(31 - x, 31 - y)}) {
                card->SetPixel(corner.x, corner.y, Engine::Color32(255, 255, 255, 0));
            }
        }
    }
    Engine::Sdl::GlResourceCache cache(*renderer);
    struct Case {
        glm::vec2 low, high;
        bool opaque;
    };
    const Case cases[] = {
        {{0.125f, 0.125f}, {0.875f, 0.875f}, true},   // the middle, from the corners' edge on
        {{0.0f, 0.125f}, {1.0f, 0.875f}, true},       // a band between the corners, edge to edge
        {{0.1f, 0.1f}, {0.9f, 0.9f}, false},          // reaches into the corners
        {{0.0f, 0.0f}, {1.0f, 1.0f}, false},          // the whole picture
        {{0.5f, 0.5f}, {1.2f, 0.6f}, false},          // beyond the picture
        {{0.875f, 0.875f}, {0.125f, 0.125f}, true},   // given the other way round
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cache.IsOpaqueWithin(card, c.low, c.high), c.opaque)
            << "(" << c.low.x << ", " << c.low.y << ") to (" << c.high.x << ", " << c.high.y << ")";
    }
    EXPECT_FALSE(cache.IsOpaqueWithin(nullptr, {0.4f, 0.4f}, {0.6f, 0.6f}));
}

}  // namespace
}  // namespace Tovrelune::RenderTests
