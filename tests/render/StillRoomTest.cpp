// The game's room and creature as they ship: once the room has stood still a moment its parts are
// drawn in a few merged draws, on this CPU rasteriser into a layer copied into each frame; the
// creature's parts in a few jointed draws; and the picture is the one drawn part by part.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Tovrelune::RenderTests {
namespace {

TEST_F(GameSceneTest, TheRoomIsDrawnInAFewMergedDrawsAndLooksAsItDidPartByPart) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    // The creature moves between any two frames: the comparison is of the room alone.
    session->Objects().creature->SetActive(false);
    Engine::Sdl::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    scene.Batcher().enabled = false;
    session->Run(3);
    const Engine::Sdl::PixelImage apart = Shot("room-part-by-part");
    const int partDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(partDraws, 80);

    scene.Batcher().enabled = true;
    session->Run(scene.Batcher().settleFrames + 2);
    const Engine::Sdl::PixelImage merged = Shot("room-merged");
    EXPECT_GE(scene.LastFrame().mergedParts, partDraws - 2) << "every part of the room but the odd one out";
    EXPECT_LE(renderer.LastFrame().stillMeshes, 10);
    if (renderer.StillLayer()) {
        EXPECT_TRUE(renderer.LastFrame().stillLayerReused);
        EXPECT_EQ(renderer.LastFrame().meshDraws, 0) << "the room is copied, the creature is away";
    }

    // Where two parts touch, the depth test may pick the other one of a pixel: a handful of such
    // pixels, no colour shifted anywhere else.
    int shifted = 0;
    int differ = 0;
    for (int y = 0; y < apart.height; ++y) {
        for (int x = 0; x < apart.width; ++x) {
            const int distance = Engine::Sdl::Testing::ChannelDistance(apart.At(x, y), merged.At(x, y));
            differ += distance > 2 ? 1 : 0;
            shifted += distance > 0 && distance <= 2 ? 1 : 0;
        }
    }
    const int pixels = apart.width * apart.height;
    EXPECT_LT(differ, pixels / 500) << differ << " pixels differ by more than 2 levels";
    EXPECT_LT(shifted, pixels / 20) << shifted << " pixels differ by a level or two";
}

TEST_F(GameSceneTest, TheCreatureIsDrawnInAFewDrawsAndLooksAsItDidPartByPart) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
    Tools::ScreenshotSession::Settings settings;
    settings.utcNow = March10(12);
    std::string error;
    session = Tools::ScreenshotSession::Open(settings, &error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(session->WaitUntilReady());
    ASSERT_TRUE(session->PlayPastStartup());
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    session->Run(10);
    Engine::Sdl::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    // The same moment drawn both ways: the creature does not move in between.
    const auto draw = [&](bool jointed, const std::string& name) {
        scene.Jointed().enabled = jointed;
        scene.DrawFrame(session->App().GetScene(), session->Runner().Window().DrawableSize());
        const Engine::Sdl::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        return image;
    };
    const Engine::Sdl::PixelImage apart = draw(false, "creature-part-by-part");
    const int partDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(partDraws, 40);
    const Engine::Sdl::PixelImage merged = draw(true, "creature-jointed");
    EXPECT_LE(renderer.LastFrame().meshDraws, 10) << "one per look of its parts";
    EXPECT_EQ(scene.LastFrame().jointedParts, partDraws);
    int differ = 0;
    for (int y = 0; y < apart.height; ++y) {
        for (int x = 0; x < apart.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(apart.At(x, y), merged.At(x, y)) > 2 ? 1 : 0;
        }
    }
    EXPECT_LT(differ, apart.width * apart.height / 2000) << differ << " pixels differ by more than 2 levels";
}

}  // namespace
}  // namespace Tovrelune::RenderTests
