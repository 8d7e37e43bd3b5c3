// The first frame of a start-up shows the interface alone, over the camera's clear colour, so that
// no program of the room stands between the start and the first picture; the room then fades in from
// that colour, and once faded in it is drawn exactly as it would have been without the fade.
#include "GameSceneFixture.h"
#include "RenderFixture.h"

#include "app/DesktopGame.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/backend/sdl/SdlApplicationRunner.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Tovrelune::RenderTests {
namespace {

TEST_F(GameSceneTest, TheRoomIsHeldBackForTheFirstFrameThenFadesInFromTheClearColour) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    Engine::Sdl::GlRenderer& renderer = session->Runner().Renderer();
    const Engine::Scene& scene = session->App().GetScene();
    const glm::ivec2 size = session->Runner().Window().DrawableSize();
    // Fresh scene renderers see this moment as a start-up does; nothing moves between their frames.
    const auto freshRenderer = [&](float fadeSeconds) {
        auto fresh = std::make_unique<Engine::SceneRenderer>(renderer, renderer.Interface());
        App::DesktopGame::Wire(session->Objects(), *fresh);
        fresh->roomFadeInSeconds = fadeSeconds;
        return fresh;
    };
    const auto draw = [&](Engine::SceneRenderer& by, const std::string& name) {
        by.DrawFrame(scene, size);
        Engine::PixelImage image = renderer.ReadPixels();
        Keep(image, name);
        return image;
    };
    const Engine::PixelImage settled = draw(*freshRenderer(0.0f), "fade-none");
    ASSERT_GT(renderer.LastFrame().meshDraws, 0);

    auto fading = freshRenderer(0.4f);
    const Engine::PixelImage held = draw(*fading, "fade-first-frame");
    EXPECT_TRUE(fading->LastFrame().roomHeldBack);
    EXPECT_EQ(renderer.LastFrame().meshDraws, 0);
    EXPECT_EQ(renderer.LastFrame().skyFaces, 0);
    const glm::vec4 clear = Engine::Camera::Main(scene)->backgroundColor;
    const glm::u8vec4 clearPixel(glm::round(glm::vec3(clear) * 255.0f), 255);
    int open = 0;
    for (int y = 0; y < size.y; y += 16) {
        for (int x = 0; x < size.x; x += 16) {
            if (UnderInterface({x, y})) continue;
            ++open;
            EXPECT_LE(Engine::Sdl::Testing::ChannelDistance(held.At(x, y), clearPixel), 1) << "at " << x << "," << y;
        }
    }
    ASSERT_GT(open, 50) << "some of the room is left uncovered by the title";

    // A fifth of a second of frames: half the veil. A frame stalled by building programs counts as
    // a thirtieth, so the fade is seen whole however long that frame took.
    for (int i = 0; i < 5; ++i) fading->AdvanceRoomFade(1.0 / 30.0);
    fading->AdvanceRoomFade(2.0);
    const Engine::PixelImage half = draw(*fading, "fade-half");
    EXPECT_FALSE(fading->LastFrame().roomHeldBack);
    EXPECT_NEAR(fading->LastFrame().roomVeil, 0.5f, 1e-4f);
    int astray = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::vec4 expected = glm::mix(glm::vec4(settled.At(x, y)), glm::vec4(held.At(x, y)), 0.5f);
            const glm::vec4 got(half.At(x, y));
            astray += glm::any(glm::greaterThan(glm::abs(got - expected), glm::vec4(2.0f))) ? 1 : 0;
        }
    }
    EXPECT_EQ(astray, 0) << "every pixel halfway between the room and the first frame";

    for (int i = 0; i < 7; ++i) fading->AdvanceRoomFade(1.0 / 30.0);
    const Engine::PixelImage shown = draw(*fading, "fade-done");
    EXPECT_EQ(fading->LastFrame().roomVeil, 0.0f);
    int differ = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            differ += Engine::Sdl::Testing::ChannelDistance(shown.At(x, y), settled.At(x, y)) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0) << "faded in, the room is the picture drawn without the fade";
}

}  // namespace
}  // namespace Tovrelune::RenderTests
