// A whole headless room, assembled as the game's scene will be: floor and wall, sun, ambient light
// and a painted sky, the camera, an animated creature built from its template with a touch area,
// and an interface with a status text and a care button. A tap on the button feeds; a tap on the
// creature goes through the camera's ray into the room and reaches it, never both at once.
#include "engine/animation/Animator.h"
#include "gameplay/staging/CreatureAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/models/ModelTemplate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Engine;
namespace CreatureAnimation = Tovrelune::Gameplay::CreatureAnimation;

constexpr int CreatureLayer = 8;
constexpr double Frame = 1.0 / 60.0;

// What the game's touch controller does: a press that is not on the interface becomes a ray.
class RoomTouch : public Component {
public:
    Ref<AudioSource> voice;
    std::shared_ptr<AudioClip> tapSound;
    std::vector<std::string> touched;
    int pressesOnInterface = 0;

    void Update() override {
        const auto press = Input::Press();
        if (!press) return;
        if (press->overInterface) {
            ++pressesOnInterface;
            return;
        }
        Camera* camera = Camera::Main();
        RaycastHit hit;
        if (camera == nullptr ||
            !Physics::Raycast(camera->ScreenPointToRay(press->position), hit, 30.0f, 1 << CreatureLayer))
            return;
        touched.push_back(hit.GetGameObject()->Name());
        if (voice) voice->PlayOneShot(tapSound, 0.8f);
    }
};

// Squashes the model's top node after the animation, as the game's breathing does.
class Breathing : public Component {
public:
    void LateUpdate() override { GetTransform().SetLocalScale(glm::vec3(1.02f, 0.97f, 1.02f)); }
};

class RoomSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Input::Reset();
        BuildRoom();
        BuildCreature();
        BuildInterface();
        app.Step(Frame);
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }

    void BuildRoom() {
        GameObject& floor = CreatePrimitive(scene, PrimitiveType::Plane);
        floor.SetName("Floor");
        floor.GetTransform().SetLocalScale({4.0f, 1.0f, 4.0f});
        GameObject& wall = CreatePrimitive(scene, PrimitiveType::Box);
        wall.SetName("Wall");
        wall.GetTransform().SetPosition({0.0f, 1.5f, 2.0f});
        wall.GetTransform().SetLocalScale({4.0f, 3.0f, 0.1f});

        GameObject& sun = scene.CreateGameObject("Sun");
        sun.GetTransform().SetRotation(Math::Euler(45.0f, -35.0f, 0.0f));
        auto& light = sun.AddComponent<Light>();
        light.intensity = 1.3f;
        RenderSettings& lighting = RenderSettings::Ensure(scene);
        lighting.sun = light;
        lighting.skybox = SkyPainter::MakeSkyMaterial(SkyLook{}, 16, "Midi");

        GameObject& view = scene.CreateGameObject("Main Camera");
        view.SetTag(std::string(Tags::MainCamera));
        view.GetTransform().SetPosition({0.0f, 1.1f, -2.6f});
        view.GetTransform().SetRotation(Math::Euler(12.0f, 0.0f, 0.0f));
        view.AddComponent<Camera>().fieldOfView = 50.0f;
    }

    void BuildCreature() {
        std::string error;
        const auto path =
            std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets" / "models" / "feu_baby.json";
        const auto model = ModelTemplate::LoadFile(path.string(), error);
        ASSERT_NE(model, nullptr) << error;

        creature = &scene.CreateGameObject("Creature");
        creature->SetLayer(CreatureLayer);
        creature->GetTransform().SetPosition({0.0f, 0.0f, 0.4f});
        creature->GetTransform().SetRotation(Math::Euler(0.0f, 180.0f, 0.0f));  // facing the player
        GameObject& instance = model->Instantiate(scene, creature);
        GameObject* rigRoot = instance.FindDescendant("root");
        ASSERT_NE(rigRoot, nullptr);
        animator = &rigRoot->Parent()->AddComponent<Animator>();
        animator->SetController(CreatureAnimation::Controller());
        instance.AddComponent<Breathing>();

        // The touch area fitted around everything the model draws.
        std::vector<MeshRenderer*> renderers;
        creature->GetComponentsInChildren(renderers);
        Bounds bounds = renderers.front()->WorldBounds();
        for (const MeshRenderer* renderer : renderers) bounds.Encapsulate(renderer->WorldBounds());
        auto& area = creature->AddComponent<CapsuleCollider>();
        area.center = creature->GetTransform().InverseTransformPoint(bounds.center);
        const glm::vec3 size = glm::abs(creature->GetTransform().InverseTransformVector(bounds.Size()));
        area.height = size.y + 0.12f;
        area.radius = std::max(0.22f, std::max(size.x, size.z) / 2.0f + 0.06f);

        auto& voice = creature->AddComponent<AudioSource>();
        touch = &scene.CreateGameObject("Touch").AddComponent<RoomTouch>();
        touch->voice = voice;
        touch->tapSound = AudioClip::FromSamples("creatureTap", std::vector<std::int16_t>(2205), 1, 22050);
    }

    void BuildInterface() {
        GameObject& canvasObject = scene.CreateGameObject("Hud");
        canvasObject.AddComponent<Canvas>().scaleFactor = 2.0f;

        GameObject& card = scene.CreateGameObject("TopCard", &canvasObject);
        card.AddComponent<Image>();
        auto& cardRect = *card.GetComponent<RectTransform>();
        cardRect.anchorMin = {0.0f, 1.0f};
        cardRect.anchorMax = {1.0f, 1.0f};
        cardRect.pivot = {0.5f, 1.0f};
        cardRect.sizeDelta = {-16.0f, 90.0f};
        cardRect.anchoredPosition = {0.0f, -8.0f};
        GameObject& status = scene.CreateGameObject("Status", &card);
        auto& statusText = status.AddComponent<Text>();
        status.GetComponent<RectTransform>()->Stretch({10.0f, 10.0f}, {-10.0f, -10.0f});
        statusText.SetText("Pixou   ·   Bébé\n<size=14><color=#FFFFFFC0>0.5 h   ·   En pleine forme</color></size>");
        statusText.SetFontSize(20.0f);

        GameObject& feed = scene.CreateGameObject("Feed", &canvasObject);
        feed.AddComponent<Image>();
        auto& feedButton = feed.AddComponent<Button>();
        auto& feedRect = *feed.GetComponent<RectTransform>();
        feedRect.anchorMin = feedRect.anchorMax = {0.5f, 0.0f};
        feedRect.pivot = {0.5f, 0.0f};
        feedRect.anchoredPosition = {0.0f, 16.0f};
        feedRect.sizeDelta = {72.0f, 72.0f};
        GameObject& label = scene.CreateGameObject("Label", &feed);
        auto& labelText = label.AddComponent<Text>();
        labelText.SetText("Nourrir");
        labelText.SetAlignment(TextAnchor::MiddleCenter);
        labelText.SetRaycastTarget(false);
        label.GetComponent<RectTransform>()->Stretch();
        feedToken = feedButton.Clicked.Subscribe([this] { ++meals; });
    }

    Application app;
    Scene& scene = app.GetScene();
    GameObject* creature = nullptr;
    Animator* animator = nullptr;
    RoomTouch* touch = nullptr;
    Subscription feedToken;
    int meals = 0;
};

TEST_F(RoomSceneTest, TapsReachTheButtonOrTheCreatureButNeverBoth) {
    // Headless helpers: tap the button by its path and read the screen.
    EXPECT_EQ(InterfaceProbe::Tap(scene, "Hud/Feed"), TapResult::Tapped);
    EXPECT_EQ(meals, 1);
    EXPECT_TRUE(InterfaceProbe::IsTextVisible(scene, "Pixou   ·   Bébé"));
    EXPECT_TRUE(InterfaceProbe::IsTextVisible(scene, "Nourrir"));

    // A real tap on the button through the frame loop: the button feeds, the room is not touched.
    Input::InjectTap(InterfaceProbe::CenterOf(*scene.FindGameObject("Feed")));
    app.Step(Frame);
    EXPECT_EQ(meals, 2);
    EXPECT_EQ(touch->pressesOnInterface, 1);
    EXPECT_TRUE(touch->touched.empty());

    // The creature stands in the middle of the screen, between the top card and the button.
    Camera& camera = *Camera::Main();
    const glm::vec3 body = scene.FindGameObject("body")->GetTransform().Position();
    const glm::vec3 onScreen = camera.WorldToScreenPoint(body);
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_NEAR(onScreen.x, 270.0f, 1.0f);
    EXPECT_GT(onScreen.y, InterfaceProbe::CenterOf(*scene.FindGameObject("Feed")).y + 72.0f);
    EXPECT_LT(onScreen.y, scene.FindGameObject("TopCard")->GetComponent<RectTransform>()->WorldCorners().bottomLeft.y);

    // A tap on the creature goes through the camera's ray into the room and finds its touch area.
    Input::InjectTap(glm::vec2(onScreen));
    app.Step(Frame);
    EXPECT_EQ(touch->touched, std::vector<std::string>{"Creature"});
    EXPECT_EQ(meals, 2);
    ASSERT_EQ(creature->GetComponent<AudioSource>()->History().size(), 1u);
    EXPECT_EQ(creature->GetComponent<AudioSource>()->History()[0].clip->Name(), "creatureTap");
    EXPECT_FLOAT_EQ(creature->GetComponent<AudioSource>()->History()[0].volume, 0.8f);

    // The same ray cast directly: the wall behind is on another layer, the floor beside misses.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(glm::vec2(onScreen)), hit, 30.0f, 1 << CreatureLayer));
    EXPECT_EQ(hit.GetGameObject(), creature);
    EXPECT_LT(hit.distance, glm::length(body - camera.GetTransform().Position()));
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay(glm::vec2(onScreen)), hit, 30.0f, 1 << 0));
    EXPECT_EQ(hit.GetGameObject()->Name(), "Wall");
    EXPECT_FALSE(Physics::Raycast(camera.ScreenPointToRay({30.0f, 500.0f}), hit, 30.0f, 1 << CreatureLayer));
}

TEST_F(RoomSceneTest, TheCreatureWalksSleepsAndStillBreathesOverItsClips) {
    animator->SetBool(CreatureAnimation::Moving, true);
    app.StepFor(0.5, Frame);
    EXPECT_EQ(animator->CurrentStateName(), CreatureAnimation::WalkState);
    animator->SetBool(CreatureAnimation::Moving, false);
    animator->SetBool(CreatureAnimation::Asleep, true);
    app.StepFor(1.0, Frame);
    EXPECT_EQ(animator->CurrentStateName(), CreatureAnimation::SleepState);
    GameObject& model = *animator->GetGameObject().Parent()->GetChild(0);
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(1.02f, 0.97f, 1.02f));
    // Lying on its side, the creature is lower than it stands, and rests on the floor.
    std::vector<MeshRenderer*> renderers;
    creature->GetComponentsInChildren(renderers);
    float lowest = 1e9f, highest = -1e9f;
    for (const MeshRenderer* renderer : renderers) {
        const glm::mat4 toWorld = renderer->GetTransform().LocalToWorldMatrix();
        for (const glm::vec3& p : renderer->mesh->Positions()) {
            const float y = (toWorld * glm::vec4(p, 1.0f)).y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_LT(highest, 0.85f);  // standing, it is about one unit tall
    EXPECT_NEAR(lowest, 0.0f, 0.03f);

    // The scene's lighting record is there for the renderer.
    const RenderSettings* lighting = RenderSettings::Find(scene);
    ASSERT_NE(lighting, nullptr);
    EXPECT_EQ(lighting->skybox->Shader(), ShaderKind::Sky);
    EXPECT_EQ(lighting->sun->GetGameObject().Name(), "Sun");
    EXPECT_NEAR(glm::length(lighting->AmbientFor({0.0f, 1.0f, 0.0f}) - glm::vec3(lighting->ambientSkyColor)), 0.0f,
                1e-6f);
}

}  // namespace
