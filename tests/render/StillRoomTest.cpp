// The game's room and creature as they ship: once the room has stood still a moment its parts are
// drawn in a few merged draws, on this CPU rasteriser into a layer copied into each frame; the
// creature's parts in one jointed draw; the sky only within the window's outline; and the picture
// is the one drawn part by part, over the whole frame (but for a seam or two of the floor, which show
// the room's cream instead of the sky's ground).
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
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
    Engine::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    scene.Batcher().enabled = false;
    session->Run(3);
    const Engine::PixelImage apart = Shot("room-part-by-part");
    const int partDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(partDraws, 80);

    scene.Batcher().enabled = true;
    session->Run(scene.Batcher().settleFrames + 2);
    const Engine::PixelImage merged = Shot("room-merged");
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

TEST_F(GameSceneTest, TheStillLayerIsNotLaidUnderOpaqueInterfaceAndThePictureIsTheSame) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    Engine::SceneRenderer& scene = session->Runner().Scene();
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    if (!renderer.StillLayer()) {
        GTEST_SKIP() << "a GPU draws the room each frame";
    }
    session->Run(scene.Batcher().settleFrames + 2);
    const glm::ivec2 size = session->Runner().Window().DrawableSize();
    // The same moment drawn both ways; before the second, a frame of magenta, which would show
    // wherever neither the layer nor the interface painted.
    const auto draw = [&](bool aroundInterface, const std::string& name) {
        scene.cullUnderInterface = aroundInterface;
        scene.DrawFrame(session->App().GetScene(), size);
        const Engine::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        return image;
    };
    const Engine::PixelImage whole = draw(false, "layer-over-the-whole-frame");
    EXPECT_EQ(renderer.LastFrame().stillLayerPixels, size.x * size.y);
    renderer.BeginFrame(size.x, size.y, {1.0f, 0.0f, 1.0f, 1.0f});
    renderer.EndFrame();
    const Engine::PixelImage around = draw(true, "layer-around-the-interface");
    ASSERT_TRUE(renderer.LastFrame().stillLayerReused);
    // The head-up display's cards let the room show through; the advertising strip does not.
    EXPECT_LT(renderer.LastFrame().stillLayerPixels, size.x * size.y * 97 / 100) << "the strip is skipped";
    int differ = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(whole.At(x, y), around.At(x, y)) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(GameSceneTest, TheCreatureIsDrawnInAFewDrawsAndLooksAsItDidPartByPart) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    session->Wear(Core::Creature::EvolutionStage::Adult, "phenix", Core::Creature::Lineage::Feu);
    session->Run(10);
    Engine::SceneRenderer& scene = session->Runner().Scene();
    const Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    // The same moment drawn both ways: the creature does not move in between.
    const auto draw = [&](bool jointed, const std::string& name) {
        scene.Jointed().enabled = jointed;
        scene.DrawFrame(session->App().GetScene(), session->Runner().Window().DrawableSize());
        const Engine::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        return image;
    };
    const Engine::PixelImage apart = draw(false, "creature-part-by-part");
    const int partDraws = renderer.LastFrame().meshDraws;
    ASSERT_GT(partDraws, 40);
    const Engine::PixelImage merged = draw(true, "creature-jointed");
    const auto most = static_cast<int>(renderer.JointedParts());
    EXPECT_EQ(renderer.LastFrame().meshDraws, (partDraws + most - 1) / most) << "whatever their sheens and glows";
    EXPECT_EQ(scene.LastFrame().jointedParts, partDraws);
    int differ = 0;
    for (int y = 0; y < apart.height; ++y) {
        for (int x = 0; x < apart.width; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(apart.At(x, y), merged.At(x, y)) > 2 ? 1 : 0;
        }
    }
    EXPECT_LT(differ, apart.width * apart.height / 2000) << differ << " pixels differ by more than 2 levels";
}

TEST_F(GameSceneTest, TheSkyShadedOnlyThroughTheWindowLeavesThePictureAsItWas) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    Engine::SceneRenderer& scene = session->Runner().Scene();
    ASSERT_TRUE(scene.skyOpening) << "the assembly names the window";
    session->Objects().creature->SetActive(false);  // it moves between the two frames
    session->Run(2);
    const auto draw = [&](const std::string& name) {
        scene.DrawFrame(session->App().GetScene(), session->Runner().Window().DrawableSize());
        const Engine::PixelImage image = session->Runner().Renderer().ReadPixels();
        Keep(image, name);
        return image;
    };
    const Engine::PixelImage throughWindow = draw("sky-through-the-window");
    const int facesThroughWindow = session->Runner().Renderer().LastFrame().skyFaces;
    EXPECT_GE(facesThroughWindow, 1);
    EXPECT_LE(facesThroughWindow, 3) << "of the six, those the window shows";
    const Engine::Ref<Engine::GameObject> opening = scene.skyOpening;
    scene.skyOpening = nullptr;
    const Engine::PixelImage everywhere = draw("sky-over-the-frame");
    scene.skyOpening = opening;
    // Only where the sky peeked through a seam of the floor elsewhere: the room's cream shows there now,
    // as the camera's background is meant to should a wall ever gap.
    const glm::u8vec4 cream = glm::u8vec4(glm::round(session->Objects().camera->backgroundColor * 255.0f));
    int differ = 0;
    int notCream = 0;
    for (int y = 0; y < everywhere.height; ++y) {
        for (int x = 0; x < everywhere.width; ++x) {
            if (Engine::Sdl::Testing::ChannelDistance(everywhere.At(x, y), throughWindow.At(x, y)) > 0) {
                ++differ;
                notCream += Engine::Sdl::Testing::ChannelDistance(throughWindow.At(x, y), cream) > 1 ? 1 : 0;
            }
        }
    }
    EXPECT_LT(differ, 100);
    EXPECT_EQ(notCream, 0);
    // And the window does show the sky: brighter and bluer than the wall beside it.
    const glm::vec3 glass = MeanAround(
        throughWindow, PixelOf(session->Objects().room->FindDescendant("window")->GetTransform().Position()), 3);
    EXPECT_GT(glass.b, glass.r);
}

}  // namespace
}  // namespace Tovrelune::RenderTests
