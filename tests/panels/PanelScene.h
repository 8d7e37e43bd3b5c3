// The game's panels on the headless backend: bootstrap, controller and the services the panels
// call, wired as the scene assembly wires them, a portrait canvas with two stand-in HUD buttons
// (the bag's "Nourrir" and the shop's), the panel layout built on it, a temporary data folder and
// untrusted device time (the clock's probe hits a closed loopback port). A test can quit and start
// the game again on the same folder, later on the device clock.
#pragma once

#include "support/ClosedPort.h"
#include "core/clock/ServerTimeProvider.h"
#include "base/RandomSource.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "gameplay/services/IOpenView.h"
#include "ui/FeedPanelView.h"
#include "ui/IOpenablePanel.h"
#include "ui/IncubationPanelView.h"
#include "ui/LostEggView.h"
#include "ui/NightPromptView.h"
#include "ui/PanelLayout.h"
#include "ui/ShopPanelView.h"
#include "ui/TitleScreenView.h"
#include "ui/TutorialView.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace PanelTests {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

// 10 March 2027, 14:00 UTC, the device in UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 14h;

using TestSupport::ClosedPort;

// A random source whose index draws are scripted (then 0), and whose ranges give their middle.
class ScriptedRandom final : public Base::IRandomSource {
public:
    std::vector<int> indices;

    int Index(int count) override {
        if (count <= 0) return 0;
        int next = 0;
        if (!indices.empty()) {
            next = indices.front();
            indices.erase(indices.begin());
        }
        return std::clamp(next, 0, count - 1);
    }
    float Range(float min, float max) override { return max <= min ? min : (min + max) * 0.5f; }
};

// A view of another part (discovery card, hatch summary, stored egg, egg collection, options),
// open or not as the test says, counting the times it was opened.
class StandInView final : public Engine::Component,
                          public Tovrelune::Gameplay::IOpenView,
                          public Tovrelune::UI::IOpenablePanel {
public:
    bool open = false;
    int opened = 0;

    bool IsOpen() const override { return open; }
    void Open() override {
        ++opened;
        open = true;
    }
};

class PanelScene : public ::testing::Test {
protected:
    using SaveData = Tovrelune::Core::Save::SaveData;
    using SaveSystem = Tovrelune::Core::Save::SaveSystem;

    PanelScene() {
        Tovrelune::Gameplay::AssetReport report;
        content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
        device.SetDeviceUtcNow(Afternoon);
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
    }
    ~PanelScene() override {
        app.reset();
        Engine::Input::Reset();
        Base::SetSharedRandom(nullptr);
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    }

    // A fresh application with the scene; `configure` may change fields and references before the
    // first frame. Steps until the bootstrap is ready (the title screen is then still up).
    void LaunchAndWait(const std::function<void()>& configure = {}) {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Scene& scene = app->GetScene();
        Engine::GameObject& game = scene.CreateGameObject("Game");
        creatureObject = &scene.CreateGameObject("Creature");
        controller = &creatureObject->AddComponent<Tovrelune::Gameplay::CreatureController>();
        controller->config = content.config;
        controller->evolutionTable = content.evolutionTable;
        wallet = &game.AddComponent<Tovrelune::Gameplay::PlayerWallet>();
        rewarded = &game.AddComponent<Tovrelune::Gameplay::RewardedCoinService>();
        inventory = &game.AddComponent<Tovrelune::Gameplay::InventoryService>();
        inventory->catalog = content.catalog;
        settings = &game.AddComponent<Tovrelune::Gameplay::GameSettings>();
        collection = &game.AddComponent<Tovrelune::Gameplay::CollectionService>();
        bootstrap = &game.AddComponent<Tovrelune::Gameplay::GameBootstrap>();
        bootstrap->creature = controller;
        bootstrap->config = content.config;
        bootstrap->wallet = wallet;
        bootstrap->rewarded = rewarded;
        bootstrap->inventory = inventory;
        bootstrap->settings = settings;
        bootstrap->collection = collection;
        collection->creature = controller;
        collection->table = content.evolutionTable;
        collection->bootstrap = bootstrap;
        economy = &game.AddComponent<Tovrelune::Gameplay::EconomyService>();
        economy->creature = controller;
        economy->wallet = wallet;
        shop = &game.AddComponent<Tovrelune::Gameplay::ShopService>();
        shop->wallet = wallet;
        shop->inventory = inventory;
        shop->bootstrap = bootstrap;
        feed = &game.AddComponent<Tovrelune::Gameplay::FeedService>();
        feed->creature = controller;
        feed->inventory = inventory;
        feed->bootstrap = bootstrap;
        sleep = &game.AddComponent<Tovrelune::Gameplay::SleepService>();
        sleep->creature = controller;
        sleep->settings = settings;
        evolution = &creatureObject->AddComponent<Tovrelune::Gameplay::EvolutionService>();
        evolution->creature = controller;
        evolution->table = content.evolutionTable;
        evolution->bootstrap = bootstrap;

        Engine::GameObject& interface = scene.CreateGameObject("Interface");
        canvas = &interface.AddComponent<Engine::Canvas>();
        canvas->scaleMode = Engine::CanvasScaleMode::ScaleWithScreen;
        canvas->referenceResolution = {540.0f, 960.0f};
        canvas->matchWidthOrHeight = 0.0f;
        bagButton = &HudButton(interface, "FeedButton", -120.0f);
        shopButton = &HudButton(interface, "ShopButton", 120.0f);

        references.bootstrap = bootstrap;
        references.creature = controller;
        references.wallet = wallet;
        references.inventory = inventory;
        references.shop = shop;
        references.feed = feed;
        references.sleep = sleep;
        references.bagButton = *bagButton;
        references.shopButton = *shopButton;
        if (configure) configure();
        views = Tovrelune::UI::PanelLayout::Build(*canvas, references);
        evolution->prompt = *views.evolution;
        evolution->title = *views.title;
        evolution->eggChoice = *views.eggChoice;
        evolution->naming = *views.naming;
        evolution->order = *views.order;
        spoken.clear();
        onSpoke = controller->Spoke.Subscribe([this](const std::string& line) { spoken.push_back(line); });

        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!bootstrap->IsReady() && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
    }

    // Waits out the title's minimum time and taps play.
    void PassTitle() {
        Frames(0.7);
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
        Frame();
    }

    // From a fresh start to a hatched creature without a name, the title gone, the nest left as it is.
    void StartHatched(Lineage lineage = Lineage::Feu) {
        LaunchAndWait();
        PassTitle();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), lineage == Lineage::Feu ? "EggChoiceView/Panel/Card/Fire"
                                                                       : "EggChoiceView/Panel/Card/Ice"),
                  TapResult::Tapped);
        views.tutorial->Finish();  // the deck holds the screen: nothing hatches over it
        CreatureState& state = *controller->State();
        state.stageHours = 1.0;  // due: the ceremony hatches it within a few frames
        controller->NotifyChanged();
        Frames(2.0);
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }

    // A baby with a name, awake and well: past every start-up prompt.
    CreatureState& Named(std::string name = "Plume") {
        StartHatched();
        CreatureState& state = *controller->State();
        state.nickname = std::move(name);
        controller->NotifyChanged();
        bootstrap->SetTutorialDone(true);
        views.tutorial->Finish();
        Frame();
        return state;
    }

    void Frame(double seconds = 1.0 / 60.0) { app->Step(seconds); }
    void Frames(double seconds, double step = 1.0 / 60.0) { app->StepFor(seconds, step); }

    Engine::Scene& Scene() { return app->GetScene(); }
    bool Shows(std::string_view text) { return InterfaceProbe::IsTextVisible(Scene(), text); }
    std::string TextOf(std::string_view path) {
        const auto* label = InterfaceProbe::FindWidget<Engine::Text>(Scene(), path, true);
        return label != nullptr ? label->GetText() : std::string("<missing " + std::string(path) + ">");
    }
    bool IsActive(std::string_view path) {
        const Engine::GameObject* object = InterfaceProbe::Find(Scene(), path, true);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // The save file as the next start would read it.
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem::TryLoad(data)) << log.Dump();
        return data;
    }

    std::shared_ptr<const Tovrelune::Gameplay::ShopItem> Item(std::string_view id) const { return content.Item(id); }
    // Replaces the bag's contents with these counts.
    void Stock(std::initializer_list<std::pair<const char*, int>> counts) {
        std::vector<std::string> ids;
        std::vector<std::int32_t> amounts;
        for (const auto& [id, count] : counts) {
            ids.emplace_back(id);
            amounts.push_back(count);
        }
        inventory->Load(&ids, &amounts, false);
    }

    // A stand-in view on its own object of the scene being built (call it inside `configure`).
    StandInView& StandIn(const char* name) { return Scene().CreateGameObject(name).AddComponent<StandInView>(); }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    Tovrelune::Gameplay::GameContent content;
    std::unique_ptr<Engine::Application> app;
    Engine::GameObject* creatureObject = nullptr;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::RewardedCoinService* rewarded = nullptr;
    Tovrelune::Gameplay::InventoryService* inventory = nullptr;
    Tovrelune::Gameplay::GameSettings* settings = nullptr;
    Tovrelune::Gameplay::CollectionService* collection = nullptr;
    Tovrelune::Gameplay::GameBootstrap* bootstrap = nullptr;
    Tovrelune::Gameplay::EconomyService* economy = nullptr;
    Tovrelune::Gameplay::ShopService* shop = nullptr;
    Tovrelune::Gameplay::FeedService* feed = nullptr;
    Tovrelune::Gameplay::SleepService* sleep = nullptr;
    Tovrelune::Gameplay::EvolutionService* evolution = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Button* bagButton = nullptr;
    Engine::Button* shopButton = nullptr;
    Tovrelune::UI::PanelReferences references;
    Tovrelune::UI::PanelViews views;
    std::vector<std::string> spoken;
    Engine::Subscription onSpoke;

private:
    // A round button at the bottom of the screen, as the HUD has them.
    static Engine::Button& HudButton(Engine::GameObject& canvasObject, const char* name, float x) {
        Engine::GameObject& object = canvasObject.GetScene().CreateGameObject(name, &canvasObject);
        auto& rect = object.GetOrAddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
        rect.pivot = {0.5f, 0.0f};
        rect.anchoredPosition = {x, 140.0f};
        rect.sizeDelta = {96.0f, 96.0f};
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }
};

}  // namespace PanelTests
