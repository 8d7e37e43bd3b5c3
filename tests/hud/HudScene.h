// The HUD as the game builds it, on the headless backend, with the game's own assembly steps: the
// singletons (unless a test goes without the ad manager), the creature on the shipped balance (or
// a test's), every service around a bootstrap that never starts (the test sets the creature
// itself), and the interface. Only the camera and the creature's body are the test's own: a plain
// box 3 m in front of the camera, so the speech bubble's place can be reckoned. Tests drive it as
// a player would: taps by name, texts read off the screen.
#pragma once

#include "support/AssembledScene.h"
#include "base/RandomSource.h"
#include "ads/FakeAdProvider.h"

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/LifeStatus.h"
#include "core/stats/StatId.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/NullAdProvider.h"
#include "ui/HudParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace HudTests {

using namespace std::chrono_literals;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Stats::StatId;

using TestSupport::Afternoon;

inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Grey{0.62f, 0.66f, 0.72f, 0.85f};

inline bool SameColor(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < 1e-8f;
}

// Every roll comes out at the top of its range: no chance event (a mischief, a whim) ever happens,
// so a test that lives hours of the creature's life sees the same hours on every run.
class NoChanceEvents final : public Base::IRandomSource {
public:
    int Index(int) override { return 0; }
    float Range(float min, float max) override { return max > min ? max : min; }
};

class HudScene : public TestSupport::AssembledScene {
protected:
    struct Options {
        bool ads = true;           // the singletons, with an ad manager on the development provider
        bool bootstrap = false;    // the HUD hears the (never started) bootstrap's Resumed event
        float canvasScale = 0.0f;  // 0: scaled with the screen from the reference resolution
    };

    HudScene() { Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight); }
    ~HudScene() override { app.reset(); }

    // A hatched first-generation baby of full capacity, every gauge comfortable, happiness middling.
    CreatureState Baby() const {
        CreatureState state = CreatureState::NewFromEgg(*Config(), "placeholder",
                                                        Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        state.genetics.capacity = 1.0f;
        state.genetics.generation = 1;
        state.stage = EvolutionStage::Baby;
        state.nickname = "Câline";
        state.ageHours = 30.0;
        state.stageHours = 6.0;
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Energy, StatId::Health})
            state.statValues[Index(id)] = 80.0f;
        state.statValues[Index(StatId::Happiness)] = 60.0f;
        state.statValues[Index(StatId::Wisdom)] = 30.0f;
        return state;
    }
    CreatureState Egg() const {
        CreatureState state = Baby();
        state.stage = EvolutionStage::Egg;
        state.nickname.clear();
        state.ageHours = state.stageHours = 1.0;
        return state;
    }
    static std::size_t Index(StatId id) { return Tovrelune::Core::Stats::Index(id); }

    const Tovrelune::Core::Stats::CreatureConfig* Config() const {
        return balance ? balance.get() : content.config.get();
    }

    // Assembles the scene around `state` and runs its first frame.
    void Launch(std::optional<CreatureState> state, Options options) {
        if (balance) assets.content.config = balance;
        Engine::Scene& s = NewScene();
        scene = &s;
        if (options.ads) steps.singletons = Tovrelune::App::SingletonsStep::Build(s, assets);

        Engine::GameObject& view = s.CreateGameObject("Main Camera");
        view.SetTag(std::string(Engine::Tags::MainCamera));
        view.AddComponent<Engine::Camera>();
        view.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        // The body: 0.8 high standing on the floor 3 m in front of the camera, and a point above it.
        creatureRoot = &s.CreateGameObject("CreatureRoot");
        Engine::GameObject& body = s.CreateGameObject("Body", creatureRoot);
        body.AddComponent<Engine::MeshRenderer>().mesh = Engine::MeshBuilder::Box({0.6f, 0.8f, 0.6f});
        body.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        head = &s.CreateGameObject("HeadPoint", creatureRoot);
        head->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});

        steps.creature = Tovrelune::App::CreatureStep::Build(s, assets);
        steps.creature.speechAnchor = &head->GetTransform();
        steps.services =
            Tovrelune::App::ServicesStep::Build(s, assets, steps.creature, steps.room, steps.singletons.ads);
        bootstrap->SetEnabled(false);
        if (!options.bootstrap) bootstrap = nullptr;
        steps.interface = Tovrelune::App::InterfaceStep::Build(s, assets, steps.camera, steps.creature, steps.services);
        if (options.canvasScale > 0.0f) {
            canvas->scaleMode = Engine::CanvasScaleMode::ConstantScale;
            canvas->scaleFactor = options.canvasScale;
        }

        if (state) controller->Initialize(std::move(state));
        wallet->Load(10, false);
        Frames(1);
    }
    void Launch(std::optional<CreatureState> state) { Launch(std::move(state), Options{}); }

    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Step(seconds);
    }
    CreatureState& State() { return *controller->State(); }
    // Changes the creature and lets every view hear of it, as a direct change of the state does.
    template <class Edit>
    void Change(Edit change) {
        change(State());
        controller->NotifyChanged();
    }

    bool Shows(std::string_view text) const { return Engine::InterfaceProbe::IsTextVisible(*scene, text); }
    Engine::GameObject* Find(std::string_view path) const { return Engine::InterfaceProbe::Find(*scene, path, true); }
    template <class T>
    T* Widget(std::string_view path) const {
        return Engine::InterfaceProbe::FindWidget<T>(*scene, path, true);
    }
    // What a text widget shows, tags removed.
    std::string Read(std::string_view path) const {
        const Engine::Text* text = Widget<Engine::Text>(path);
        return text != nullptr ? text->DisplayedText() : "<" + std::string(path) + " missing>";
    }
    bool IsShown(std::string_view path) const {
        const Engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    Engine::TapResult Tap(std::string_view path) { return Engine::InterfaceProbe::Tap(*scene, path); }

    void UseFakeNetwork() { ads->SetProvider(std::make_unique<AdsTests::FakeAdProvider>(network)); }

    std::shared_ptr<const Tovrelune::Core::Stats::CreatureConfig> balance;  // replaces the shipped one when set
    Engine::Scene* scene = nullptr;
    std::shared_ptr<AdsTests::AdNetworkScript> network = std::make_shared<AdsTests::AdNetworkScript>();
    Tovrelune::Monetization::Ads::AdManager*& ads = steps.singletons.ads;
    Engine::GameObject* creatureRoot = nullptr;  // the test's body, which the speech bubble follows
    Engine::GameObject* head = nullptr;
    Engine::Canvas*& canvas = steps.interface.canvas;
    Tovrelune::UI::HudParts& parts = steps.interface.hud;
};

}  // namespace HudTests
