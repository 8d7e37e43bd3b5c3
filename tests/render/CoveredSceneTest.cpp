// What an interface that hides the whole frame leaves undrawn: the game's title shows the room
// through its veil, so the room is drawn there, and in play, a card laid over the room hides it
// only when nothing of the room can show through it.
#include "GameSceneFixture.h"

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "RenderFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tovrelune::RenderTests {
namespace {

constexpr glm::vec4 Card{0.2f, 0.6f, 0.3f, 1.0f};

struct Strip {
    float bottom, top;  // share of the frame's height
    float left = 0.0f, right = 1.0f;
};

struct Cover {
    const char* name;
    std::vector<Strip> strips;
    float alpha = 1.0f;
    bool seeThroughPicture = false;  // a picture with one transparent pixel
    bool hidesRoom = false;
};

class CoveredScene : public GameSceneTest, public ::testing::WithParamInterface<Cover> {};

TEST_F(GameSceneTest, TheTitleShowsTheRoomThroughItsVeilWithTheHudFadedOut) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
    Tools::ScreenshotSession::Settings settings;
    settings.utcNow = March10(12);
    std::string error;
    session = Tools::ScreenshotSession::Open(settings, &error);
    ASSERT_NE(session, nullptr) << error;
    ASSERT_TRUE(session->WaitUntilReady());
    session->Run(30);
    const Engine::PixelImage title = Shot("covered-title");
    // The first sight is the room: drawn, and seen in the middle of the screen, between the
    // title's ribbons, warm rather than the veil's night blue.
    EXPECT_FALSE(session->Runner().Scene().LastFrame().sceneHidden);
    EXPECT_GT(session->Runner().Scene().LastFrame().renderers, 20)
        << "the room and the creature handed to the renderer";
    const glm::vec3 middle = MeanAround(title, {title.width / 2, title.height / 2}, 4);
    EXPECT_GT(middle.r, middle.b) << "the room's warm colours show through";
    EXPECT_GT(Luminance(middle), 0.3f);
    // The game's name on the night ribbon at the top.
    EXPECT_NEAR(MeanAround(title, {title.width / 2 - 180, 50}, 2).b, 0.33f, 0.03f);
    const Engine::FadeGroup* hud = session->Objects().hud.root->GetComponent<Engine::FadeGroup>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->alpha, 0.0f) << "the HUD waits behind the title";

    ASSERT_TRUE(session->PlayPastStartup());
    session->Run(30);
    Shot("covered-play");
    EXPECT_FALSE(session->Runner().Scene().LastFrame().sceneHidden);
    EXPECT_GT(session->Runner().Scene().LastFrame().renderers, 20)
        << "the room and the creature handed to the renderer";
    EXPECT_EQ(hud->alpha, 1.0f);
}

TEST_P(CoveredScene, TheRoomIsDrawnUnlessNothingOfItCanShow) {
    Open(12);
    if (IsSkipped() || HasFatalFailure()) return;
    const Cover& cover = GetParam();
    Engine::Scene& scene = session->App().GetScene();
    Engine::GameObject& layer = scene.CreateGameObject("TestCover");
    auto& canvas = layer.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = 1000;
    std::shared_ptr<Engine::Texture> picture;
    if (cover.seeThroughPicture) {
        picture = std::make_shared<Engine::Texture>(4, 4, Engine::Color32(255, 255, 255, 255));
        picture->SetPixel(3, 3, Engine::Color32(255, 255, 255, 0));
    }
    for (const Strip& strip : cover.strips) {
        Engine::GameObject& object = scene.CreateGameObject("Strip", &layer);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.Stretch();
        rect.anchorMin = {strip.left, strip.bottom};
        rect.anchorMax = {strip.right, strip.top};
        auto& image = object.AddComponent<Engine::Image>();
        image.SetColor(glm::vec4(glm::vec3(Card), cover.alpha));
        if (picture) image.SetTexture(picture);
    }
    session->Run(2);
    const Engine::PixelImage image = Shot(std::string("covered-") + cover.name);
    EXPECT_EQ(session->Runner().Scene().LastFrame().sceneHidden, cover.hidesRoom);
    // The room's own draws, or its still parts copied from their layer.
    const auto& drawn = session->Runner().Renderer().LastFrame();
    EXPECT_EQ(drawn.meshDraws + drawn.stillMeshes == 0, cover.hidesRoom);
    if (cover.hidesRoom) {
        // What is seen is the card, whatever lay under it.
        const glm::vec3 middle = MeanAround(image, {image.width / 2, image.height / 2}, 6);
        EXPECT_NEAR(middle.g, Card.g, 0.01f);
        EXPECT_NEAR(middle.r, Card.r, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CoveredScene,
                         ::testing::Values(Cover{"whole", {{0.0f, 1.0f}}, 1.0f, false, true},
                                           Cover{"two-strips", {{0.0f, 0.3f}, {0.3f, 1.0f}}, 1.0f, false, true},
                                           Cover{"gap", {{0.0f, 0.3f}, {0.35f, 1.0f}}, 1.0f, false, false},
                                           Cover{"narrow", {{0.0f, 1.0f, 0.0f, 0.98f}}, 1.0f, false, false},
                                           Cover{"translucent", {{0.0f, 1.0f}}, 0.9f, false, false},
                                           Cover{"see-through-picture", {{0.0f, 1.0f}}, 1.0f, true, false}),
                         [](const ::testing::TestParamInfo<Cover>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace Tovrelune::RenderTests
