// The HUD as the game builds it, on the headless backend: a creature controller on the shipped
// balance, the wallet, the economy, the rewarded coins, the rescue and the sleep services, an
// optional ad manager, a main camera and a creature body for the speech bubble, all wired by the
// HUD builder. Tests drive it as a player would: taps by name, texts read off the screen.
#pragma once

#include "ads/FakeAdProvider.h"

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/LifeStatus.h"
#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/SleepService.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/NullAdProvider.h"
#include "ui/HudLayout.h"
#include "ui/HudParts.h"
#include "ui/HudWiring.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/platform/LogCapture.h"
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

// 10 March 2027, 14:00 UTC, the device in UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 14h;

inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 Grey{0.62f, 0.66f, 0.72f, 0.85f};

inline bool SameColor(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < 1e-8f;
}

class HudScene : public ::testing::Test {
protected:
    struct Options {
        bool ads = true;          // an ad manager on the development provider
        bool bootstrap = false;   // a bootstrap that never starts, for its Resumed event
        float canvasScale = 0.0f; // 0: scaled with the screen from the reference resolution
    };

    HudScene() {
        Tovrelune::Gameplay::AssetReport report;
        content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
        device.SetDeviceUtcNow(Afternoon);
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }
    ~HudScene() override {
        app.reset();
        Tovrelune::Monetization::Ads::NullAdProvider::ForcedRewardedOutcome =
            Tovrelune::Monetization::Ads::RewardedOutcome::Completed;
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // A hatched first-generation baby of full capacity, every gauge comfortable, happiness middling.
    CreatureState Baby() const {
        CreatureState state = CreatureState::NewFromEgg(*Config(), "placeholder", Tovrelune::Core::Creature::Lineage::Feu,
                                                        nullptr, nullptr);
        state.genetics.capacity = 1.0f;
        state.genetics.generation = 1;
        state.stage = EvolutionStage::Baby;
        state.nickname = "Câline";
        state.ageHours = 30.0;
        state.stageHours = 6.0;
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Energy, StatId::Health}) state.statValues[Index(id)] = 80.0f;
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

    const Tovrelune::Core::Stats::CreatureConfig* Config() const { return balance ? balance.get() : content.config.get(); }

    // Assembles the scene around `state` and runs its first frame.
    void Launch(std::optional<CreatureState> state, Options options) {
        app = std::make_unique<Engine::Application>();
        Engine::Scene& s = app->GetScene();
        scene = &s;
        if (options.ads) ads = &s.CreateGameObject("[AdManager]").AddComponent<Tovrelune::Monetization::Ads::AdManager>();

        Engine::GameObject& view = s.CreateGameObject("Main Camera");
        view.SetTag(std::string(Engine::Tags::MainCamera));
        view.AddComponent<Engine::Camera>();
        view.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        // The creature: a body 0.8 high standing on the floor 3 m in front of the camera, and a
        // point above its head.
        creatureRoot = &s.CreateGameObject("CreatureRoot");
        creatureRoot->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        Engine::GameObject& body = s.CreateGameObject("Body", creatureRoot);
        auto& renderer = body.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = Engine::MeshBuilder::Box({0.6f, 0.8f, 0.6f});
        body.GetTransform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        head = &s.CreateGameObject("HeadPoint", creatureRoot);
        head->GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});

        controller = &s.CreateGameObject("Creature").AddComponent<Tovrelune::Gameplay::CreatureController>();
        controller->config = balance ? balance : content.config;
        controller->evolutionTable = content.evolutionTable;
        Engine::GameObject& game = s.CreateGameObject("Game");
        wallet = &game.AddComponent<Tovrelune::Gameplay::PlayerWallet>();
        economy = &game.AddComponent<Tovrelune::Gameplay::EconomyService>();
        economy->creature = controller;
        economy->wallet = wallet;
        rewarded = &game.AddComponent<Tovrelune::Gameplay::RewardedCoinService>();
        rewarded->wallet = wallet;
        rescue = &game.AddComponent<Tovrelune::Gameplay::RescueService>();
        rescue->creature = controller;
        sleep = &game.AddComponent<Tovrelune::Gameplay::SleepService>();
        sleep->creature = controller;
        if (options.bootstrap) {
            bootstrap = &s.CreateGameObject("Bootstrap").AddComponent<Tovrelune::Gameplay::GameBootstrap>();
            bootstrap->SetEnabled(false);
        }

        Engine::GameObject& canvasObject = s.CreateGameObject("Canvas");
        canvas = &canvasObject.AddComponent<Engine::Canvas>();
        Tovrelune::UI::HudLayout::ConfigureCanvas(*canvas);
        if (options.canvasScale > 0.0f) {
            canvas->scaleMode = Engine::CanvasScaleMode::ConstantScale;
            canvas->scaleFactor = options.canvasScale;
        }

        Tovrelune::UI::HudWiring wiring;
        wiring.creature = controller;
        wiring.bootstrap = bootstrap;
        wiring.wallet = wallet;
        wiring.economy = economy;
        wiring.rewarded = rewarded;
        wiring.rescue = rescue;
        wiring.sleep = sleep;
        wiring.evolutionTable = content.evolutionTable;
        wiring.buttons = Tovrelune::UI::HudLayout::StandardButtons(content);
        wiring.speechAnchor = &head->GetTransform();
        parts = Tovrelune::UI::HudLayout::Build(*canvas, wiring);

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

    void UseFakeNetwork() {
        ads->SetProvider(std::make_unique<AdsTests::FakeAdProvider>(network));
    }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    Tovrelune::Gameplay::GameContent content;
    std::shared_ptr<const Tovrelune::Core::Stats::CreatureConfig> balance;  // replaces the shipped one when set
    std::unique_ptr<Engine::Application> app;
    Engine::Scene* scene = nullptr;
    std::shared_ptr<AdsTests::AdNetworkScript> network = std::make_shared<AdsTests::AdNetworkScript>();
    Tovrelune::Monetization::Ads::AdManager* ads = nullptr;
    Engine::GameObject* creatureRoot = nullptr;
    Engine::GameObject* head = nullptr;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::EconomyService* economy = nullptr;
    Tovrelune::Gameplay::RewardedCoinService* rewarded = nullptr;
    Tovrelune::Gameplay::RescueService* rescue = nullptr;
    Tovrelune::Gameplay::SleepService* sleep = nullptr;
    Tovrelune::Gameplay::GameBootstrap* bootstrap = nullptr;
    Engine::Canvas* canvas = nullptr;
    Tovrelune::UI::HudParts parts;
};

}  // namespace HudTests
