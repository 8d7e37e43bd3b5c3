// What graphics hand to the renderer: fill cuts, kept proportions, sliced borders, glyph quads,
// and the vertex-effect hook that replaces them.
#include "InterfaceFixture.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexEffect.h"

#include <algorithm>

namespace {

using namespace Engine;
using Engine::Testing::InterfaceTest;

class GraphicsTest : public InterfaceTest {};

// The box around the vertices: x and y hold the smallest corner, z and w the largest. An empty
// list gives back the inverted starting values, so check for emptiness separately.
glm::vec4 Extent(const std::vector<UIVertex>& vertices) {
    glm::vec4 e(1e9f, 1e9f, -1e9f, -1e9f);
    for (const UIVertex& v : vertices) {
        e.x = std::min(e.x, v.position.x);
        e.y = std::min(e.y, v.position.y);
        e.z = std::max(e.z, v.position.x);
        e.w = std::max(e.w, v.position.y);
    }
    return e;
}

TEST_F(GraphicsTest, FilledImagesDrawOnlyTheirFillFromEitherSide) {
    auto& bar = *Panel("Bar", {0.0f, 0.0f}, {200.0f, 20.0f}).GetComponent<Image>();
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.25f);
    app.Start();
    // The bar spans -100 to 100; a quarter of 200 is 50, which leaves -100 to -50.
    EXPECT_EQ(Extent(bar.Vertices()), glm::vec4(-100.0f, -10.0f, -50.0f, 10.0f));
    bar.SetFillOrigin(FillOrigin::Right);
    EXPECT_EQ(Extent(bar.Vertices()), glm::vec4(50.0f, -10.0f, 100.0f, 10.0f));
    // The picture is cut, not squeezed: filling a quarter from the right starts at 1 - 0.25 = 0.75
    // of its width.
    EXPECT_FLOAT_EQ(bar.Vertices().front().uv.x, 0.75f);
    // Amounts are held between 0 and 1. Below 0 nothing is left to draw, and 3 becomes 1.
    bar.SetFillAmount(-1.0f);
    EXPECT_TRUE(bar.Vertices().empty());
    bar.SetFillAmount(3.0f);
    EXPECT_EQ(bar.FillAmount(), 1.0f);

    // Colour and alpha reach the vertices; the fade groups' alpha stays for the renderer.
    bar.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    // Half alpha is 127.5 out of 255, rounded up to 128.
    EXPECT_EQ(bar.Vertices().front().color, Color32(255, 0, 0, 128));
}

TEST_F(GraphicsTest, PicturesKeepTheirProportionsAndSlicedBordersStayUnstretched) {
    auto picture = std::make_shared<Texture>(40, 20, Color32(255, 255, 255, 255));
    auto& icon = *Panel("Icon", {0.0f, 0.0f}, {100.0f, 100.0f}).GetComponent<Image>();
    icon.SetTexture(picture);
    icon.SetPreserveAspect(true);
    app.Start();
    // A 40 × 20 picture is twice as wide as high, so in a 100 × 100 frame it takes the full width
    // and a height of 50, centred.
    EXPECT_EQ(Extent(icon.Vertices()), glm::vec4(-50.0f, -25.0f, 50.0f, 25.0f));
    EXPECT_EQ(icon.MainTexture(), picture);

    auto card = std::make_shared<Sprite>(std::make_shared<Texture>(32, 32));
    card->SetBorder({8.0f, 8.0f, 8.0f, 8.0f});
    auto& panel = *Panel("Card", {0.0f, 0.0f}, {200.0f, 100.0f}).GetComponent<Image>();
    panel.SetSprite(card);
    panel.SetType(ImageType::Sliced);
    const auto& vertices = panel.Vertices();
    // Three by three pieces, each of two triangles with three vertices.
    ASSERT_EQ(vertices.size(), 9u * 6u);
    // The bottom-left corner piece keeps its 8 units and its own corner of the picture.
    EXPECT_EQ(Extent({vertices.begin(), vertices.begin() + 6}), glm::vec4(-100.0f, -50.0f, -92.0f, -42.0f));
    EXPECT_FLOAT_EQ(vertices[0].uv.y, 1.0f);
    // The border is 8 of the texture's 32 pixels, a quarter. The picture's v runs downwards, so
    // the corner goes from 1 at its bottom edge to 0.75 at its top.
    EXPECT_FLOAT_EQ(vertices[1].uv.y, 0.75f);
}

// Draws the graphic twice: once shifted right, once in place; counts its rebuilds.
class ShadowEffect : public VertexEffect {
public:
    float shift = 5.0f;
    int calls = 0;
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        ++calls;
        std::vector<UIVertex> out;
        // Works on a copy of each vertex, leaving the originals intact to be appended below.
        for (UIVertex v : vertices) {
            v.position.x += shift;
            v.color = Color32(0, 0, 0, 255);
            out.push_back(v);
        }
        // The originals follow the shifted copies, so index 0 belongs to the shadow, which the
        // test relies on.
        out.insert(out.end(), vertices.begin(), vertices.end());
        vertices = std::move(out);
    }
};

TEST_F(GraphicsTest, VertexEffectsReplaceTheTrianglesAndRebuildWhenMarkedDirty) {
    GameObject& object = Panel("Egg", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& effect = object.AddComponent<ShadowEffect>();
    Graphic& graphic = *object.GetComponent<Image>();
    app.Start();
    // The image's 6 vertices, doubled by the effect.
    ASSERT_EQ(graphic.Vertices().size(), 12u);
    EXPECT_EQ(graphic.Vertices()[0].color, Color32(0, 0, 0, 255));
    // The right edge at 50, moved by the shift of 5.
    EXPECT_FLOAT_EQ(Extent(graphic.Vertices()).z, 55.0f);
    graphic.Vertices();
    EXPECT_EQ(effect.calls, 1);  // cached until something changes
    effect.shift = 20.0f;
    // Writing the plain field tells the graphic nothing; without this call the cached vertices
    // would keep the old shift.
    effect.MarkDirty();
    EXPECT_FLOAT_EQ(Extent(graphic.Vertices()).z, 70.0f);
    effect.SetEnabled(false);
    // Switching the effect off rebuilds without a MarkDirty from the test, back to the image's own
    // 6 vertices.
    EXPECT_EQ(graphic.Vertices().size(), 6u);
}

TEST_F(GraphicsTest, TextsDrawOneQuadPerVisibleGlyphAndReportWhatIsReadable) {
    auto& status = Widget("Status", {0.0f, 100.0f}, {260.0f, 80.0f}).AddComponent<Text>();
    // The tags must give no glyphs; the size tag also sets the second line at 12 instead of 20.
    status.SetText("Pixou   ·   Bébé\n<size=12><color=#FFFFFFC0>3.5 h</color></size>");
    status.SetFontSize(20.0f);
    app.Start();
    // Ink glyphs only: "Pixou·Bébé" and "3.5h" are 14 glyphs; spaces and the line break draw nothing.
    EXPECT_EQ(status.Vertices().size(), 14u * 6u);
    EXPECT_EQ(status.MainTexture(), status.GetFont()->Atlas());
    EXPECT_EQ(status.Layout().lines.size(), 2u);
    EXPECT_GT(status.PreferredWidth(), 0.0f);
    // Each line counts at its own font size, so the total is one line at 20 plus one at 12.
    EXPECT_NEAR(status.PreferredHeight(), status.GetFont()->LineHeight(20.0f) + status.GetFont()->LineHeight(12.0f),
                1e-3f);

    auto& hidden = Widget("Hidden", {0.0f, 0.0f}, {100.0f, 30.0f}).AddComponent<Text>();
    hidden.SetText("Caché");
    GameObject& fadedCard = Widget("Faded", {0.0f, -100.0f}, {100.0f, 30.0f});
    // Set on the parent only: the text inside stays active and enabled, but inherits an alpha of
    // zero.
    fadedCard.AddComponent<FadeGroup>().alpha = 0.0f;
    Widget("Inside", {0.0f, 0.0f}, {100.0f, 30.0f}, &fadedCard).AddComponent<Text>().SetText("Fondu");
    hidden.GetGameObject().SetActive(false);
    // Neither the inactive text nor the faded one is listed, and the remaining one is reported
    // without its tags, line break kept.
    EXPECT_EQ(InterfaceProbe::VisibleTexts(scene), std::vector<std::string>{"Pixou   ·   Bébé\n3.5 h"});
    EXPECT_TRUE(InterfaceProbe::IsTextVisible(scene, "Bébé"));
    EXPECT_FALSE(InterfaceProbe::IsTextVisible(scene, "Fondu"));
}

}  // namespace
