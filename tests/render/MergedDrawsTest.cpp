// What stands still drawn merged: parts of several colours and sheens under a still root become one
// draw per look once they have settled, look as they did drawn one by one, and the frame a part
// moves, changes colour, is hidden or destroyed shows it so at once; a blended part is never merged.
// A jointed model: its parts merged into one draw whatever their sheen and glow (a textured part in
// a draw of its own, a model of more parts than a draw holds in two), each placed and coloured every
// frame by its own matrix, colour and finish (mirrored, squashed and turned parts lit as when drawn
// alone), merged again only when its parts change.
// The still layer: the merged parts drawn once and copied into the frames that follow, with what
// moves drawn in front of them and hidden behind them as if drawn together, drawn again the frame
// the camera, the light or a part changes.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "RenderFixture.h"

#include "engine/render/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace Engine::Sdl::Testing {
namespace {

constexpr glm::vec4 Background{0.1f, 0.1f, 0.12f, 1.0f};

class MergedDraws : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Screen::SetSize(width, height);
        GameObject& view = scene.CreateGameObject("camera");
        view.SetTag(std::string(Tags::MainCamera));
        camera = &view.AddComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = Background;
        view.GetTransform().SetPosition({0.0f, 0.0f, -6.0f});  // looking along +z at the origin
        scene.CreateGameObject("sun").AddComponent<Light>();   // shining along +z, onto the faces the camera sees
        room = &scene.CreateGameObject("room");
        drawer = std::make_unique<SceneRenderer>(*renderer, renderer->Interface());
        drawer->stillRoots.push_back(room);
        model = &scene.CreateGameObject("model");
        drawer->jointedRoots.push_back(model);
        drawer->Batcher().settleFrames = 3;
        renderer->SetStillLayer(false);  // the merged draws counted as drawn; the layer has its own test
        scene.Open();
    }
    void TearDown() override {
        drawer.reset();
        RenderTest::TearDown();
    }

    MeshRenderer& Part(const std::string& name, PrimitiveType type, glm::vec3 position, glm::vec4 color,
                       float smoothness = 0.0f, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateGameObject(name, parent != nullptr ? parent : room);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(glm::vec3(0.8f));
        auto& part = object.AddComponent<MeshRenderer>();
        part.mesh = PrimitiveMesh(type);
        part.sharedMaterial = std::make_shared<Material>(ShaderKind::Lit, name);
        part.sharedMaterial->SetColor(color);
        part.sharedMaterial->SetFloat("_Smoothness", smoothness);
        return part;
    }

    PixelImage Frame(const std::string& artefact = {}) {
        scene.FlushDestroyed();
        drawer->DrawFrame(scene, {width, height});
        PixelImage image = renderer->ReadPixels();
        if (!artefact.empty()) Keep(image, artefact);
        window->Swap();
        return image;
    }
    void Settle() {
        for (int i = 0; i <= drawer->Batcher().settleFrames; ++i) Frame();
    }

    // Where the camera puts a world point, in frame pixels from the top-left corner.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y)};
    }
    glm::vec4 At(const PixelImage& image, glm::vec3 world) const {
        return MeanColor(image, PixelOf(world), 2) / 255.0f;
    }

    Scene scene;
    Camera* camera = nullptr;
    GameObject* room = nullptr;
    GameObject* model = nullptr;
    std::unique_ptr<SceneRenderer> drawer;
};

// The largest difference of one channel, in levels of 255, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};
Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference difference;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const int distance = ChannelDistance(a.At(x, y), b.At(x, y));
            difference.largest = std::max(difference.largest, distance);
            difference.pixels += distance > 0 ? 1 : 0;
        }
    }
    return difference;
}

TEST_F(MergedDraws, SettledPartsAreDrawnOnePerLookAndLookAsTheyDidOneByOne) {
    Part("red", PrimitiveType::Box, {-1.6f, 1.2f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    Part("green", PrimitiveType::Sphere, {0.0f, 1.2f, 0.0f}, {0.2f, 0.8f, 0.3f, 1.0f});
    Part("blue", PrimitiveType::Cylinder, {1.6f, 1.2f, 0.0f}, {0.2f, 0.3f, 0.9f, 1.0f});
    Part("glossyRed", PrimitiveType::Sphere, {-1.0f, -1.2f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f}, 0.9f);
    Part("glossyYellow", PrimitiveType::Sphere, {1.0f, -1.2f, 0.0f}, {0.9f, 0.8f, 0.2f, 1.0f}, 0.9f);
    GameObject& outside = scene.CreateGameObject("outside");  // not under the still root
    Part("loose", PrimitiveType::Sphere, {0.0f, 0.0f, -1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, &outside);

    drawer->Batcher().enabled = false;
    Frame();
    const PixelImage apart = Frame("batcher-apart");
    EXPECT_EQ(renderer->LastFrame().meshDraws, 6);

    drawer->Batcher().enabled = true;
    const PixelImage first = Frame();
    EXPECT_EQ(renderer->LastFrame().meshDraws, 6) << "nothing merges before it has stood still a moment";
    Settle();
    const PixelImage merged = Frame("batcher-merged");
    // Plain faceted boxes, plain round shapes, glossy round shapes, and the part outside the root.
    EXPECT_EQ(renderer->LastFrame().meshDraws, 4);
    EXPECT_EQ(drawer->LastFrame().mergedParts, 5);
    EXPECT_EQ(drawer->LastFrame().batches, 3);
    const Difference difference = Compare(apart, merged);
    EXPECT_LE(difference.largest, 2) << difference.pixels << " pixels differ";
    EXPECT_EQ(Compare(apart, first).largest, 0);

    const int rebuilds = drawer->Batcher().Rebuilds();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(drawer->Batcher().Rebuilds(), rebuilds) << "a still scene is not merged again";
}

TEST_F(MergedDraws, APartThatMovesChangesOrGoesShowsItTheVeryNextFrame) {
    MeshRenderer& mover = Part("mover", PrimitiveType::Sphere, {-1.5f, 1.0f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    MeshRenderer& tinted = Part("tinted", PrimitiveType::Sphere, {1.5f, 1.0f, 0.0f}, {0.2f, 0.8f, 0.3f, 1.0f});
    MeshRenderer& hidden = Part("hidden", PrimitiveType::Sphere, {-1.5f, -1.0f, 0.0f}, {0.2f, 0.3f, 0.9f, 1.0f});
    MeshRenderer& doomed = Part("doomed", PrimitiveType::Sphere, {1.5f, -1.0f, 0.0f}, {0.9f, 0.8f, 0.2f, 1.0f});
    Settle();
    Frame();
    ASSERT_EQ(drawer->LastFrame().mergedParts, 4);
    ASSERT_EQ(renderer->LastFrame().meshDraws, 1);

    mover.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    tinted.sharedMaterial->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    hidden.GetGameObject().SetActive(false);
    doomed.GetGameObject().Destroy();
    const PixelImage changed = Frame("batcher-changed");
    const glm::vec4 background = Background;
    EXPECT_LT(glm::distance(At(changed, {-1.5f, 1.0f, -0.4f}), background), 0.02f) << "the mover left its place";
    EXPECT_GT(At(changed, {0.0f, 0.0f, -0.4f}).r, 0.4f) << "and shows where it went";
    EXPECT_GT(At(changed, {1.5f, 1.0f, -0.4f}).b, 0.4f) << "the new colour at once";
    EXPECT_LT(glm::distance(At(changed, {-1.5f, -1.0f, -0.4f}), background), 0.02f) << "the hidden part is gone";
    EXPECT_LT(glm::distance(At(changed, {1.5f, -1.0f, -0.4f}), background), 0.02f) << "the destroyed part is gone";
    EXPECT_EQ(drawer->LastFrame().mergedParts, 0);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 2) << "the two changed parts on their own";

    Settle();
    const PixelImage rejoined = Frame();
    EXPECT_EQ(drawer->LastFrame().mergedParts, 2) << "once still again, they are merged again";
    EXPECT_EQ(renderer->LastFrame().meshDraws, 1);
    EXPECT_LE(Compare(changed, rejoined).largest, 2);

    hidden.GetGameObject().SetActive(true);
    Frame();
    EXPECT_GT(At(renderer->ReadPixels(), {-1.5f, -1.0f, -0.4f}).b, 0.3f) << "shown again on its own";
}

TEST_F(MergedDraws, APartAddedOrMovedOutOfTheRoomOrUnderACasterIsDrawnSoTheVeryNextFrame) {
    MeshRenderer& leaving = Part("leaving", PrimitiveType::Sphere, {-1.5f, 0.0f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f});
    GameObject& caster = scene.CreateGameObject("caster");
    drawer->shadowCasters.push_back({&caster});
    Settle();
    Frame();
    ASSERT_EQ(drawer->LastFrame().mergedParts, 1);
    ASSERT_EQ(drawer->LastFrame().shadows, 0) << "a caster without meshes casts nothing";

    Part("added", PrimitiveType::Sphere, {1.5f, 0.0f, 0.0f}, {0.2f, 0.3f, 0.9f, 1.0f});
    GameObject& outside = scene.CreateGameObject("outside");
    leaving.GetGameObject().SetParent(&outside);
    Part("cast", PrimitiveType::Box, {0.0f, 0.8f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, 0.0f, &caster);
    const PixelImage image = Frame();
    EXPECT_GT(At(image, {1.5f, 0.0f, -0.4f}).b, 0.4f) << "the new part at once";
    EXPECT_GT(At(image, {-1.5f, 0.0f, -0.4f}).r, 0.4f) << "the part taken out of the room still shows";
    EXPECT_EQ(drawer->LastFrame().renderers, 3);
    EXPECT_EQ(drawer->LastFrame().mergedParts, 0);
    EXPECT_EQ(drawer->LastFrame().shadows, 1) << "the caster's new mesh casts";

    Settle();
    Frame();
    EXPECT_EQ(drawer->LastFrame().mergedParts, 1) << "only what is still in the room merges";
}

TEST_F(MergedDraws, APartOnItsOwnShowsItsNewColourMeshAndMaterialTheVeryNextFrame) {
    GameObject& outside = scene.CreateGameObject("outside");
    MeshRenderer& part = Part("part", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.9f, 0.2f, 0.2f, 1.0f}, 0.0f, &outside);
    const glm::vec3 centre{0.0f, 0.0f, -0.4f};
    const glm::vec3 corner{0.33f, 0.33f, -0.4f};  // on the box, off a sphere of the same size
    Frame();
    EXPECT_GT(At(Frame(), corner).r, 0.4f);

    part.sharedMaterial->SetColor({0.2f, 0.3f, 0.9f, 1.0f});
    const glm::vec4 recoloured = At(Frame(), centre);
    EXPECT_GT(recoloured.b, 0.4f);
    EXPECT_LT(recoloured.r, 0.4f);

    part.mesh = PrimitiveMesh(PrimitiveType::Sphere);
    EXPECT_LT(glm::distance(At(Frame(), corner), Background), 0.02f) << "the new mesh at once";

    auto green = std::make_shared<Material>(*part.sharedMaterial);
    green->SetColor({0.2f, 0.8f, 0.3f, 1.0f});
    part.sharedMaterial = green;
    const glm::vec4 swapped = At(Frame(), centre);
    EXPECT_GT(swapped.g, 0.4f);
    EXPECT_LT(swapped.b, 0.4f);
}

TEST_F(MergedDraws, ABlendedPartIsNeverMerged) {
    Part("glass", PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, {0.6f, 0.8f, 1.0f, 0.5f});
    Part("wall", PrimitiveType::Box, {0.0f, 0.0f, 2.0f}, {0.9f, 0.9f, 0.8f, 1.0f});
    Settle();
    Frame();
    EXPECT_EQ(drawer->LastFrame().mergedParts, 1);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 2);
}

TEST_F(MergedDraws, TheStillLayerIsCopiedIntoEachFrameUntilTheCameraTheLightOrAPartChanges) {
    Part("wall", PrimitiveType::Box, {0.0f, 0.0f, 1.0f}, {0.9f, 0.85f, 0.7f, 1.0f});
    Part("post", PrimitiveType::Cylinder, {-1.0f, 0.0f, -0.5f}, {0.3f, 0.5f, 0.9f, 1.0f});
    GameObject& outside = scene.CreateGameObject("outside");
    MeshRenderer& ball =
        Part("ball", PrimitiveType::Sphere, {-1.0f, 0.0f, 0.3f}, {0.9f, 0.2f, 0.2f, 1.0f}, 0.0f, &outside);
    Light* sun = scene.FindFirst<Light>();
    ASSERT_NE(sun, nullptr);

    const auto picture = [&](bool layer) {
        renderer->SetStillLayer(layer);
        Settle();
        return Frame(layer ? "still-layer-on" : "still-layer-off");
    };
    const PixelImage drawn = picture(false);
    const PixelImage copied = picture(true);
    ASSERT_TRUE(renderer->StillLayer()) << "the driver took the copy";
    EXPECT_TRUE(renderer->LastFrame().stillLayerReused);
    EXPECT_EQ(renderer->LastFrame().meshDraws, 1) << "only what moves is drawn";
    EXPECT_LE(Compare(drawn, copied).largest, 1);
    // The ball stands between the post (in front of it) and the wall: only its sides show.
    EXPECT_GT(At(copied, {-1.0f, 0.0f, -1.0f}).b, At(copied, {-1.0f, 0.0f, -1.0f}).r) << "the post hides the ball";

    // What moves is drawn over the copy: the ball out in front of the post.
    ball.GetTransform().SetPosition({-1.0f, 0.0f, -1.5f});
    const PixelImage moved = Frame("still-layer-ball-moved");
    EXPECT_TRUE(renderer->LastFrame().stillLayerReused);
    EXPECT_GT(At(moved, {-1.0f, 0.0f, -1.9f}).r, 0.5f);

    const auto redrawnAfter = [&](const char* what, auto change) {
        change();
        Frame();
        EXPECT_FALSE(renderer->LastFrame().stillLayerReused) << what;
        const PixelImage next = Frame();
        EXPECT_TRUE(renderer->LastFrame().stillLayerReused) << what << ", the frame after";
        renderer->SetStillLayer(false);
        const PixelImage reference = Frame();
        renderer->SetStillLayer(true);
        EXPECT_LE(Compare(reference, next).largest, 1) << what;
    };
    redrawnAfter("a dimmer sun", [&] { sun->intensity = 0.5f; });
    redrawnAfter("the camera turned", [&] { camera->GetTransform().SetPosition({0.5f, 0.2f, -6.0f}); });
    redrawnAfter("a still part recoloured", [&] {
        room->FindDescendant("post")->GetComponent<MeshRenderer>()->sharedMaterial->SetColor({0.9f, 0.9f, 0.2f, 1.0f});
    });

    // The layer goes into a frame before its meshes are known: a frame that has none left shows none.
    Frame();
    Frame();
    ASSERT_TRUE(renderer->LastFrame().stillLayerReused);
    room->SetActive(false);
    const PixelImage emptied = Frame("still-layer-room-hidden");
    renderer->SetStillLayer(false);
    const PixelImage reference = Frame();
    renderer->SetStillLayer(true);
    EXPECT_LE(Compare(reference, emptied).largest, 1) << "no wall or post left from the layer";
}

TEST_F(MergedDraws, AJointedModelIsDrawnOnePerLookAndEachPartWhereAndAsItIs) {
    MeshRenderer& body = Part("body", PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, {0.9f, 0.5f, 0.3f, 1.0f}, 0.9f, model);
    MeshRenderer& armL = Part("armL", PrimitiveType::Box, {-1.2f, 0.3f, 0.0f}, {0.9f, 0.7f, 0.2f, 1.0f}, 0.0f, model);
    MeshRenderer& armR = Part("armR", PrimitiveType::Box, {1.2f, 0.3f, 0.0f}, {0.9f, 0.7f, 0.2f, 1.0f}, 0.0f, model);
    MeshRenderer& belly =
        Part("belly", PrimitiveType::Sphere, {0.0f, -1.2f, -0.2f}, {1.0f, 0.9f, 0.7f, 1.0f}, 0.0f, model);
    MeshRenderer& eye =
        Part("eye", PrimitiveType::Sphere, {0.3f, 0.2f, -0.45f}, {0.1f, 0.1f, 0.1f, 1.0f}, 0.9f, &body.GetGameObject());
    MeshRenderer& ember =
        Part("ember", PrimitiveType::Sphere, {-1.3f, -1.2f, 0.0f}, {0.8f, 0.3f, 0.2f, 1.0f}, 0.5f, model);
    ember.sharedMaterial->SetColor("_EmissionColor", {0.5f, 0.2f, 0.05f, 1.0f});
    MeshRenderer& shine =
        Part("shine", PrimitiveType::Sphere, {1.3f, -1.2f, 0.0f}, {0.9f, 0.9f, 1.0f, 1.0f}, 0.0f, model);
    shine.sharedMaterial->SetShader(ShaderKind::Unlit);
    MeshRenderer& patch = Part("patch", PrimitiveType::Box, {0.0f, 1.3f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, model);
    auto checks = std::make_shared<Texture>(2, 2, Color32(240, 200, 60, 255));
    checks->SetPixel(0, 0, Color32(40, 90, 200, 255));
    checks->SetPixel(1, 1, Color32(40, 90, 200, 255));
    checks->SetFilter(TextureFilter::Nearest);
    patch.sharedMaterial->SetMainTexture(checks);
    armR.GetTransform().SetLocalScale({-0.8f, 0.5f, 0.3f});  // mirrored
    armL.GetTransform().SetLocalScale({0.8f, 0.5f, 0.3f});
    belly.GetTransform().SetLocalScale({1.2f, 0.5f, 0.6f});  // squashed
    belly.GetTransform().SetRotation(glm::quat(glm::vec3(0.4f, 0.3f, 0.2f)));
    eye.GetTransform().SetLocalScale(glm::vec3(0.2f));

    // The same frame drawn part by part and merged.
    const auto both = [&](const std::string& name) {
        drawer->Jointed().enabled = false;
        const PixelImage apart = Frame("jointed-" + name + "-apart");
        const int apartDraws = renderer->LastFrame().meshDraws;
        drawer->Jointed().enabled = true;
        const PixelImage merged = Frame("jointed-" + name);
        const Difference difference = Compare(apart, merged);
        EXPECT_LE(difference.largest, 2) << name << ": " << difference.pixels << " pixels differ";
        EXPECT_EQ(apartDraws, 8) << name;
        return renderer->LastFrame().meshDraws;
    };
    // Glossy, matte, faceted, glowing and unlit parts together; the textured one on its own.
    EXPECT_EQ(both("still"), 2);

    Frame();
    const int rebuilds = drawer->Jointed().Rebuilds();
    body.GetTransform().SetPosition({0.3f, 0.2f, 0.0f});  // the eye goes with it
    armL.GetTransform().SetRotation(glm::quat(glm::vec3(0.0f, 0.0f, 0.7f)));
    armR.sharedMaterial->SetColor({0.2f, 0.6f, 0.9f, 1.0f});
    ember.sharedMaterial->SetColor("_EmissionColor", {0.1f, 0.3f, 0.6f, 1.0f});
    body.sharedMaterial->SetFloat("_Smoothness", 0.6f);
    Frame();
    EXPECT_EQ(drawer->Jointed().Rebuilds(), rebuilds)
        << "moving, recolouring and a new sheen or glow only change the palette";
    EXPECT_EQ(drawer->LastFrame().jointedParts, 8);
    EXPECT_EQ(both("moved"), 2);

    belly.GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(drawer->LastFrame().jointedParts, 7);
    EXPECT_LT(At(renderer->ReadPixels(), {0.0f, -1.2f, -0.5f}).r, 0.3f) << "a hidden part is gone at once";
}

TEST_F(MergedDraws, AJointedModelOfMorePartsThanADrawHoldsIsDrawnInTwoAndLooksTheSame) {
    // A grid of small balls of several colours and sheens, one more row than a draw holds.
    const int parts = static_cast<int>(renderer->JointedParts()) + 3;
    const int columns = 16;
    for (int i = 0; i < parts; ++i) {
        const float x = -2.4f + 0.32f * static_cast<float>(i % columns);
        const float y = 1.8f - 0.32f * static_cast<float>(i / columns);
        const glm::vec4 colour(0.3f + 0.6f * static_cast<float>(i % 3) / 2.0f,
                               0.3f + 0.6f * static_cast<float>(i % 5) / 4.0f, 0.6f, 1.0f);
        Part("ball" + std::to_string(i), PrimitiveType::Sphere, {x, y, 0.0f}, colour, i % 2 == 0 ? 0.9f : 0.0f, model)
            .GetTransform()
            .SetLocalScale(glm::vec3(0.25f));
    }
    drawer->Jointed().enabled = false;
    const PixelImage apart = Frame("jointed-many-apart");
    drawer->Jointed().enabled = true;
    const PixelImage merged = Frame("jointed-many");
    EXPECT_EQ(renderer->LastFrame().meshDraws, 2);
    EXPECT_EQ(drawer->LastFrame().jointedParts, parts);
    const Difference difference = Compare(apart, merged);
    EXPECT_LE(difference.largest, 2) << difference.pixels << " pixels differ";
}

}  // namespace
}  // namespace Engine::Sdl::Testing
