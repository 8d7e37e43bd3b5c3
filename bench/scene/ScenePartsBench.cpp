// What the scene parts cost per frame: a creature's animation step, a HUD of forty widgets
// (a frame with nothing changing, and the renderer's draw list), a tap's ray cast in a furnished
// room, and laying out the status text again when it changes.
#include "engine/animation/Animator.h"
#include "gameplay/staging/CreatureAnimation.h"
#include "engine/core/Application.h"
#include "engine/models/ModelTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Engine;
namespace CreatureAnimation = Tovrelune::Gameplay::CreatureAnimation;

namespace {

// Five timed loops share one pattern: build a fresh Application, fill its scene, run one Step
// outside the loop so that first-frame work is not timed, then repeat a single operation. Creature
// loads the model for the animation loop and throws when the file cannot be read, so a missing
// asset stops the run instead of timing an empty model. BuildHud supplies the same widgets to the
// two HUD loops. Results pass through DoNotOptimize or ClobberMemory where the compiler could
// otherwise drop the work.
std::shared_ptr<ModelTemplate> Creature() {
    std::string error;
    auto model = ModelTemplate::LoadFile(std::string(TOVRELUNE_ASSETS_DIR) + "/models/feu_baby.json", error);
    if (!model) throw std::runtime_error(error);
    return model;
}

void BM_CreatureAnimationStep(benchmark::State& state) {
    Application app;
    GameObject& model = Creature()->Instantiate(app.GetScene());
    auto& animator = model.AddComponent<Animator>();
    animator.SetController(CreatureAnimation::Controller());
    animator.SetBool(CreatureAnimation::Moving, true);
    app.Step(1.0 / 60.0);
    for (auto _ : state) {
        // Evaluate is called directly, so the time covers sampling and posing without the rest of
        // a frame.
        animator.Evaluate(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreatureAnimationStep);

void BuildHud(Scene& scene) {
    GameObject& canvas = scene.CreateGameObject("Hud");
    canvas.AddComponent<Canvas>().scaleFactor = 2.0f;
    // Ten cards of four graphics each (card image, label, bar, button image) make the forty
    // widgets.
    for (int i = 0; i < 10; ++i) {
        GameObject& card = scene.CreateGameObject("Card", &canvas);
        card.AddComponent<Image>();
        // Cards are 40 units apart, from -200 for i = 0 to 160 for i = 9. The RectTransform is
        // used unchecked, so the Image has to be added first.
        card.GetComponent<RectTransform>()->anchoredPosition = {0.0f, -200.0f + 40.0f * static_cast<float>(i)};
        GameObject& label = scene.CreateGameObject("Label", &card);
        label.AddComponent<Text>().SetText("Satiété   42");
        GameObject& bar = scene.CreateGameObject("Bar", &card);
        bar.AddComponent<Image>().SetType(ImageType::Filled);
        GameObject& button = scene.CreateGameObject("Button", &card);
        button.AddComponent<Image>();
        button.AddComponent<Button>();
    }
}

void BM_HudFrameWithNothingChanging(benchmark::State& state) {
    Application app;
    BuildHud(app.GetScene());
    app.Step(1.0 / 60.0);
    for (auto _ : state) app.Step(1.0 / 60.0);
}
BENCHMARK(BM_HudFrameWithNothingChanging);

void BM_HudDrawList(benchmark::State& state) {
    Application app;
    BuildHud(app.GetScene());
    app.Step(1.0 / 60.0);
    // Declared outside the loop so that its storage can be reused from one pass to the next.
    std::vector<Graphic*> graphics;
    for (auto _ : state) {
        Canvas::CollectGraphics(app.GetScene(), graphics);
        std::size_t vertices = 0;
        for (Graphic* graphic : graphics) vertices += graphic->Vertices().size();
        benchmark::DoNotOptimize(vertices);
    }
}
BENCHMARK(BM_HudDrawList);

void BM_TapRayCastInAFurnishedRoom(benchmark::State& state) {
    Application app;
    Scene& scene = app.GetScene();
    for (int i = 0; i < 30; ++i) {
        GameObject& prop = scene.CreateGameObject("Prop");
        // Five rows of six: i % 6 gives x from -2.5 to 2.5 and i / 6 gives z from 2 to 6. Prop 8
        // stands at x = -0.5, z = 3.
        prop.GetTransform().SetPosition({static_cast<float>(i % 6) - 2.5f, 0.5f, 2.0f + static_cast<float>(i / 6)});
        prop.AddComponent<BoxCollider>();
    }
    scene.CreateGameObject("Creature").AddComponent<CapsuleCollider>().center = {0.0f, 1.0f, 0.5f};
    app.Step(1.0 / 60.0);
    const Ray ray({0.0f, 1.0f, -3.0f}, {0.0f, 0.0f, 1.0f});
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    }
}
BENCHMARK(BM_TapRayCastInAFurnishedRoom);

void BM_StatusTextRelayout(benchmark::State& state) {
    Application app;
    GameObject& canvas = app.GetScene().CreateGameObject("Hud");
    canvas.AddComponent<Canvas>();
    GameObject& label = app.GetScene().CreateGameObject("Status", &canvas);
    auto& text = label.AddComponent<Text>();
    label.GetComponent<RectTransform>()->sizeDelta = {400.0f, 80.0f};
    app.Step(1.0 / 60.0);
    int age = 0;
    for (auto _ : state) {
        // The growing age makes the string differ on each pass, so a layout kept for an unchanged
        // text could not serve.
        text.SetText("Pixou   ·   Bébé\n<size=22><color=#FFFFFFC0>" + std::to_string(++age) +
                     ".5 h   ·   A faim</color></size>");
        benchmark::DoNotOptimize(text.Vertices().data());
    }
}
BENCHMARK(BM_StatusTextRelayout);

}  // namespace
