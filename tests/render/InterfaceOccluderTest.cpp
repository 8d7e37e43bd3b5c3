// What an opaque part of the interface hides is not drawn: the creature behind the open shop costs
// nothing and the picture is the same; a card's middle hides what is behind it, its rounded corners
// (see-through pixels of its picture) do not. Within the interface, what a later opaque picture hides
// (the HUD under the shop's card) is left out, and what is seen through, faded or clipped is not.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/render/interface/InterfaceBatch.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/DeviceResourceCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"

#include <memory>
#include <string>

namespace Tovrelune::RenderTests {
namespace {

TEST_F(GameSceneTest, TheCreatureBehindTheOpenShopIsNotDrawnAndThePictureIsTheSame) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    ASSERT_TRUE(session->Tap("ShopButton"));
    session->Run(60);  // the shop at rest
    Engine::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();

    scene.cullUnderInterface = false;
    session->Run(2);
    const Engine::PixelImage drawn = Shot("shop-creature-drawn");
    const int creatureDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(creatureDraws, 0) << "the creature, drawn though the shop hides it";

    scene.cullUnderInterface = true;
    session->Run(2);
    const Engine::PixelImage hidden = Shot("shop-creature-hidden");
    EXPECT_GE(renderer.LastFrame().hiddenMeshes, creatureDraws);
    int differ = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(drawn.At(x, y), hidden.At(x, y)) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "nothing that was hidden shows";
}

int PixelsApart(const Engine::PixelImage& a, const Engine::PixelImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(a.At(x, y), b.At(x, y)) > 1 ? 1 : 0;
        }
    }
    return differ;
}

class OpenShop : public GameSceneTest {
protected:
    void OpenTheShop() {
        Open(12);
        if (IsSkipped() || HasFatalFailure()) return;
        session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
        ASSERT_TRUE(session->Tap("ShopButton"));
        session->Run(60);  // the shop at rest
    }
    Engine::InterfaceBatch& Batch() { return session->Runner().Renderer().Interface(); }
    // The next frame with or without leaving out what is hidden.
    Engine::PixelImage ShotHiding(bool hide, const std::string& name) {
        Batch().SetHidingCovered(hide);
        session->Run(2);
        return Shot(name);
    }
};

TEST_F(OpenShop, TheInterfaceUnderTheShopsCardIsLeftOutAndThePictureIsTheSame) {
    OpenTheShop();
    if (IsSkipped() || HasFatalFailure()) return;
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    const auto overdraw = [&] {
        renderer.SetOverdrawCounting(true);
        session->Run(1);
        renderer.SetOverdrawCounting(false);
        return renderer.LastFrame().overdraw;
    };
    const Engine::PixelImage drawn = ShotHiding(false, "shop-interface-drawn");
    const float everyPixel = overdraw();
    const Engine::PixelImage hidden = ShotHiding(true, "shop-interface-hidden");
    EXPECT_GT(Batch().LastFlushHiddenQuads(), 100) << "the HUD's labels, gauges and buttons under the card";
    EXPECT_LE(renderer.LastFrame().interfaceDrawCalls, 3) << "pictures and labels read from shared pages";
    EXPECT_LT(overdraw(), everyPixel - 1.0f) << "the veil and the HUD's cards drawn only where they show";
    EXPECT_EQ(PixelsApart(drawn, hidden), 0) << "nothing that shows is left out";
}

// Covers laid over the middle of the shop's card, above everything: only what is wholly opaque, as
// drawn, hides what lies under it.
TEST_F(OpenShop, OnlyWhatIsDrawnWhollyOpaqueHidesWhatIsUnderIt) {
    OpenTheShop();
    if (IsSkipped() || HasFatalFailure()) return;
    Engine::Scene& scene = session->App().GetScene();
    ShotHiding(true, "shop-uncovered");
    const int alone = Batch().LastFlushHiddenQuads();
    // 4 × 4, a see-through ring around an opaque middle, drawn sliced: its middle, stretched far,
    // is opaque except within half a texel of its edges, where the ring is filtered in.
    auto ringed = std::make_shared<Engine::Texture>(4, 4, Engine::Color32(40, 90, 200, 0));
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) ringed->SetPixel(x, y, Engine::Color32(40, 90, 200, 255));
    }
    auto ring = std::make_shared<Engine::Sprite>(ringed);
    ring->SetBorder(glm::vec4(1.0f));
    struct Cover {
        const char* name;
        float colorAlpha = 1.0f;
        float fade = 1.0f;
        bool ringed = false;
        bool clipped = false;  // in a scroll frame that shows its left half only
        bool hides = false;
    };
    const Cover covers[] = {
        {"opaque", 1.0f, 1.0f, false, false, true},  {"translucent", 0.97f, 1.0f, false, false, false},
        {"faded", 1.0f, 0.97f, false, false, false}, {"ringed", 1.0f, 1.0f, true, false, true},
        {"clipped", 1.0f, 1.0f, false, true, true},
    };
    for (const Cover& cover : covers) {
        Engine::GameObject& layer = scene.CreateGameObject(std::string("TestCover-") + cover.name);
        layer.AddComponent<Engine::Canvas>().sortingOrder = 1000;
        layer.AddComponent<Engine::FadeGroup>().alpha = cover.fade;
        Engine::GameObject& frame = scene.CreateGameObject("Frame", &layer);
        auto& frameRect = frame.AddComponent<Engine::RectTransform>();
        frameRect.Stretch();
        frameRect.anchorMin = {0.15f, 0.3f};
        frameRect.anchorMax = {cover.clipped ? 0.5f : 0.85f, 0.7f};
        if (cover.clipped) frame.AddComponent<Engine::ScrollFrame>();
        Engine::GameObject& card = scene.CreateGameObject("Card", &frame);
        auto& rect = card.AddComponent<Engine::RectTransform>();
        rect.Stretch();
        rect.anchorMax = {cover.clipped ? 2.0f : 1.0f, 1.0f};
        auto& image = card.AddComponent<Engine::Image>();
        image.SetColor({0.9f, 0.4f, 0.2f, cover.colorAlpha});
        if (cover.ringed) {
            image.SetSprite(ring);
            image.SetType(Engine::ImageType::Sliced);
            image.SetBorderScale(12.0f);
        }
        const Engine::PixelImage drawn = ShotHiding(false, std::string("shop-cover-drawn-") + cover.name);
        const Engine::PixelImage hidden = ShotHiding(true, std::string("shop-cover-hidden-") + cover.name);
        EXPECT_EQ(PixelsApart(drawn, hidden), 0) << cover.name << ": nothing that shows is left out";
        EXPECT_EQ(Batch().LastFlushHiddenQuads() > alone, cover.hides) << cover.name;
        layer.Destroy();
        session->Run(1);
    }
}

class PictureOpacity : public Engine::Sdl::Testing::RenderTest {};

TEST_F(PictureOpacity, AMiddleIsOpaqueWhereItsCornersAndAnyRegionBeyondThePictureAreNot) {
    if (IsSkipped() || HasFatalFailure()) return;
    // 32 × 32, opaque but for its four 4 × 4 corners: a card with rounded corners.
    auto card = std::make_shared<Engine::Texture>(32, 32, Engine::Color32(255, 255, 255, 255));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            for (const glm::ivec2 corner :
                 {glm::ivec2(x, y), glm::ivec2(31 - x, y), glm::ivec2(x, 31 - y), glm::ivec2(31 - x, 31 - y)}) {
                card->SetPixel(corner.x, corner.y, Engine::Color32(255, 255, 255, 0));
            }
        }
    }
    Engine::DeviceResourceCache cache(*renderer);
    struct Case {
        glm::vec2 low, high;
        bool opaque;
    };
    const Case cases[] = {
        {{0.125f, 0.125f}, {0.875f, 0.875f}, true},  // the middle, from the corners' edge on
        {{0.0f, 0.125f}, {1.0f, 0.875f}, true},      // a band between the corners, edge to edge
        {{0.1f, 0.1f}, {0.9f, 0.9f}, false},         // reaches into the corners
        {{0.0f, 0.0f}, {1.0f, 1.0f}, false},         // the whole picture
        {{0.5f, 0.5f}, {1.2f, 0.6f}, false},         // beyond the picture
        {{0.875f, 0.875f}, {0.125f, 0.125f}, true},  // given the other way round
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cache.IsOpaqueWithin(card, c.low, c.high), c.opaque)
            << "(" << c.low.x << ", " << c.low.y << ") to (" << c.high.x << ", " << c.high.y << ")";
    }
    EXPECT_FALSE(cache.IsOpaqueWithin(nullptr, {0.4f, 0.4f}, {0.6f, 0.6f}));
}

}  // namespace
}  // namespace Tovrelune::RenderTests
