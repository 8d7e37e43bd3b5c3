// Pictures painted when first drawn, drawn by the interface for real: a small one from the shared
// page, one too large for it from its own texture, and an opaque one over the whole frame that the
// renderer must judge opaque from its pixels. Each shows its painted colour, painted once.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"

#include "engine/render/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Sdl::Testing {
namespace {

class PaintedPicture : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Screen::SetSize(width, height);
        layer = &scene.CreateGameObject("layer");
        layer->AddComponent<Canvas>();
        drawer = std::make_unique<SceneRenderer>(*renderer, renderer->Interface());
        scene.Open();
    }
    void TearDown() override {
        drawer.reset();
        RenderTest::TearDown();
    }

    // A picture of one colour, painted when first read, counting its paintings in `paints`.
    static std::shared_ptr<Texture> Painted(int w, int h, Color32 color, int& paints) {
        return std::make_shared<Texture>(w, h, [color, &paints](Texture& picture) {
            ++paints;
            for (int y = 0; y < picture.Height(); ++y) {
                for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, color);
            }
        });
    }
    // Shows `picture` over the given share of the frame (x, y from the bottom-left corner).
    void Show(const std::string& name, std::shared_ptr<Texture> picture, glm::vec2 low, glm::vec2 high) {
        GameObject& object = scene.CreateGameObject(name, layer);
        auto& rect = object.AddComponent<RectTransform>();
        rect.Stretch();
        rect.anchorMin = low;
        rect.anchorMax = high;
        object.AddComponent<Image>().SetSprite(std::make_shared<Sprite>(std::move(picture)));
    }
    PixelImage Frame(const std::string& artefact) {
        drawer->DrawFrame(scene, {width, height});
        PixelImage image = renderer->ReadPixels();
        Keep(image, artefact);
        window->Swap();
        return image;
    }
    // The pixel at a share of the frame (from the bottom-left corner).
    static glm::u8vec4 At(const PixelImage& image, glm::vec2 share) {
        return image.At(static_cast<int>(share.x * static_cast<float>(image.width)),
                        static_cast<int>((1.0f - share.y) * static_cast<float>(image.height)));
    }

    Scene scene;
    GameObject* layer = nullptr;
    std::unique_ptr<SceneRenderer> drawer;
};

TEST_F(PaintedPicture, ShowsItsPaintedColourFromThePageFromItsOwnTextureAndWhenJudgedOpaque) {
    if (IsSkipped() || HasFatalFailure()) return;
    const Color32 orange(230, 120, 20, 255);
    const Color32 green(30, 200, 60, 255);
    int smallPaints = 0;
    int largePaints = 0;
    Show("small", Painted(32, 32, orange, smallPaints), {0.1f, 0.6f}, {0.4f, 0.8f});
    Show("large", Painted(600, 40, green, largePaints), {0.1f, 0.2f}, {0.9f, 0.3f});  // wider than a page takes
    EXPECT_EQ(smallPaints + largePaints, 0) << "not painted before it is drawn";
    for (int frame = 0; frame < 3; ++frame) {
        const PixelImage image = Frame("painted-pictures");
        EXPECT_LE(ChannelDistance(At(image, {0.25f, 0.7f}), glm::u8vec4(orange.r, orange.g, orange.b, 255)), 1)
            << frame;
        EXPECT_LE(ChannelDistance(At(image, {0.5f, 0.25f}), glm::u8vec4(green.r, green.g, green.b, 255)), 1) << frame;
    }
    EXPECT_EQ(smallPaints, 1);
    EXPECT_EQ(largePaints, 1);

    // Over the whole frame, opaque as painted: judged from its pixels before it is drawn, it hides
    // everything behind it.
    const Color32 purple(120, 40, 160, 255);
    int coverPaints = 0;
    Show("cover", Painted(16, 16, purple, coverPaints), {0.0f, 0.0f}, {1.0f, 1.0f});
    const PixelImage covered = Frame("painted-cover");
    EXPECT_TRUE(drawer->LastFrame().sceneHidden);
    EXPECT_LE(ChannelDistance(At(covered, {0.5f, 0.5f}), glm::u8vec4(purple.r, purple.g, purple.b, 255)), 1);
    EXPECT_EQ(coverPaints, 1);
}

}  // namespace
}  // namespace Engine::Sdl::Testing
