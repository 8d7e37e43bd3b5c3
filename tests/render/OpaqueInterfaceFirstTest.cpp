// The play screen with the head-up display's opaque areas laid into depth before the room: what lies
// under the cards and the strip fails the depth test pixel by pixel instead of being shaded and
// painted over, and the picture is the one drawn with the room under them, on this machine's path
// and with the still layer off (as a phone GPU draws it). And the shop's panel, cut around the grid
// of opaque tiles it holds rather than shaded under each.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/render/interface/InterfaceBatch.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"
#include "engine/core/Application.h"

namespace Tovrelune::RenderTests {
namespace {

TEST_F(GameSceneTest, TheRoomUnderTheOpaqueInterfaceIsNotShadedAndThePictureIsTheSame) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    Engine::SceneRenderer& scene = session->Runner().Scene();
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    session->Run(scene.Batcher().settleFrames + 2);
    const glm::ivec2 size = session->Runner().Window().DrawableSize();
    // The same moment each time: nothing moves between two draws of the scene.
    const auto draw = [&](bool opaqueFirst, const std::string& name) {
        renderer.SetOpaqueInterfaceFirst(opaqueFirst);
        scene.DrawFrame(session->App().GetScene(), size);
        const Engine::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        return image;
    };
    const auto overdraw = [&](bool opaqueFirst) {
        renderer.SetOpaqueInterfaceFirst(opaqueFirst);
        renderer.SetOverdrawCounting(true);
        scene.DrawFrame(session->App().GetScene(), size);
        renderer.SetOverdrawCounting(false);
        return renderer.LastFrame().overdraw;
    };
    const bool layered = renderer.StillLayer();
    for (const bool stillLayer : {layered, false}) {
        SCOPED_TRACE(stillLayer ? "with the still layer" : "without the still layer");
        renderer.SetStillLayer(stillLayer);
        const std::string path = stillLayer ? "-layered" : "";
        const Engine::PixelImage under = draw(false, "play-room-under-the-interface" + path);
        const Engine::PixelImage first = draw(true, "play-opaque-interface-first" + path);
        ASSERT_EQ(under.width, first.width);
        ASSERT_EQ(under.height, first.height);
        int differ = 0;
        for (int y = 0; y < under.height; ++y) {
            for (int x = 0; x < under.width; ++x) {
                differ += Engine::Sdl::Testing::ChannelDistance(under.At(x, y), first.At(x, y)) > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << "pixels changed by laying the opaque interface first";
    }
    renderer.SetStillLayer(layered);
    // The counting pass draws without the layer: once for both paths. The top card, the bottom
    // bar and the strip hide well over a tenth of the frame, and the room behind them had at least
    // one shaded pixel each.
    const float before = overdraw(false);
    const float after = overdraw(true);
    EXPECT_GT(before, 1.0f);
    EXPECT_LT(after, before - 0.03f) << "before " << before << ", after " << after;
    renderer.SetOpaqueInterfaceFirst(true);
}

// The shop's panel holds a grid of opaque tiles: the panel is drawn in pieces around all of them,
// not under each, and the picture is the one drawn whole.
TEST_F(GameSceneTest, TheShopPanelIsNotShadedUnderItsTilesAndThePictureIsTheSame) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    ASSERT_TRUE(session->Tap("ShopButton"));
    Engine::SceneRenderer& scene = session->Runner().Scene();
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    session->Run(60);  // the panel at rest
    const glm::ivec2 size = session->Runner().Window().DrawableSize();
    const auto draw = [&](bool hide, const std::string& name) {
        renderer.Interface().SetHidingCovered(hide);
        scene.DrawFrame(session->App().GetScene(), size);
        const Engine::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        renderer.SetOverdrawCounting(true);
        scene.DrawFrame(session->App().GetScene(), size);
        renderer.SetOverdrawCounting(false);
        return std::pair{image, renderer.LastFrame().overdraw};
    };
    const auto [whole, drawnUnder] = draw(false, "shop-drawn-under-the-tiles");
    const auto [cut, cutAround] = draw(true, "shop-cut-around-the-tiles");
    renderer.Interface().SetHidingCovered(true);
    int differ = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(whole.At(x, y), cut.At(x, y)) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "nothing that shows is left out";
    EXPECT_LT(cutAround, 1.5f) << "drawn whole: " << drawnUnder << ", cut: " << cutAround;
}

}  // namespace
}  // namespace Tovrelune::RenderTests
