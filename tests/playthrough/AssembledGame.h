// The whole game scene as app/ assembles it, on the headless backend, with its HUD and panels: a
// fresh device (data folder, UTC, the clock set by the test) and a time probe that fails at once on
// a closed local port, so the device's clock is the game's and nothing leaves the machine. Where
// the assembly does not lay out the HUD or the panels yet, they are added here the way it will:
// the HUD on the interface canvas, the panels on the HUD's panel layer.
#pragma once

#include "support/ClosedPort.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"

#include "core/clock/ServerTimeProvider.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/ShopService.h"
#include "gameplay/services/SleepService.h"
#include "ui/AbsenceRecapView.h"
#include "ui/CreatureNamingPrompt.h"
#include "ui/EggChoiceView.h"
#include "ui/EvolutionPromptView.h"
#include "ui/FeedPanelView.h"
#include "ui/HudController.h"
#include "ui/HudLayout.h"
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
#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace PlaythroughTests {

using namespace std::chrono_literals;
using Engine::InterfaceProbe;
using Engine::TapResult;

// 10 March 2027, 14:00 UTC, the device in UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 14h;

using TestSupport::ClosedPort;

class AssembledGame : public ::testing::Test {
protected:
    using SaveData = Tovrelune::Core::Save::SaveData;
    using SaveSystem = Tovrelune::Core::Save::SaveSystem;

    AssembledGame() : assets(Tovrelune::App::GameAssets::Load()) {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        device.SetDeviceUtcNow(Afternoon);
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
    }
    ~AssembledGame() override {
        app.reset();
        Engine::Input::Reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    }

    // A new application with the assembled scene, stepped until the game has started up (the title
    // screen is then still up).
    void LaunchAndWait() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Scene& scene = app->GetScene();
        objects = Tovrelune::App::GameScene::Assemble(scene, assets);
        controller = objects.controller.Get();
        bootstrap = objects.bootstrap.Get();
        wallet = scene.FindFirst<Tovrelune::Gameplay::PlayerWallet>(true);
        inventory = scene.FindFirst<Tovrelune::Gameplay::InventoryService>(true);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(bootstrap, nullptr);
        if (scene.FindFirst<Tovrelune::UI::TitleScreenView>(true) == nullptr) AddInterface(scene);
        FindViews(scene);
        spoken.clear();
        onSpoke = controller->Spoke.Subscribe([this](const std::string& line) { spoken.push_back(line); });

        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!bootstrap->IsReady() && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
    }

    void PassTitle() {
        Frames(0.7);
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
        Frame();
    }

    void Frame(double seconds = 1.0 / 60.0) { app->Step(seconds); }
    void Frames(double seconds, double step = 1.0 / 60.0) { app->StepFor(seconds, step); }
    Engine::Scene& Scene() { return app->GetScene(); }
    bool Shows(std::string_view text) { return InterfaceProbe::IsTextVisible(Scene(), text); }
    std::string TextOf(std::string_view path) {
        const auto* label = InterfaceProbe::FindWidget<Engine::Text>(Scene(), path, true);
        return label != nullptr ? label->GetText() : std::string("<missing " + std::string(path) + ">");
    }
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem::TryLoad(data)) << log.Dump();
        return data;
    }
    std::shared_ptr<const Tovrelune::Gameplay::ShopItem> Item(std::string_view id) const {
        return assets.content.Item(id);
    }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    const Tovrelune::App::GameAssets assets;
    std::unique_ptr<Engine::Application> app;
    Tovrelune::App::GameSceneObjects objects;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::GameBootstrap* bootstrap = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::InventoryService* inventory = nullptr;
    Tovrelune::UI::TitleScreenView* title = nullptr;
    Tovrelune::UI::TutorialView* tutorial = nullptr;
    Tovrelune::UI::EggChoiceView* eggChoice = nullptr;
    Tovrelune::UI::IncubationPanelView* nest = nullptr;
    Tovrelune::UI::CreatureNamingPrompt* naming = nullptr;
    Tovrelune::UI::FeedPanelView* bag = nullptr;
    Tovrelune::UI::ShopPanelView* shop = nullptr;
    Tovrelune::UI::AbsenceRecapView* recap = nullptr;
    std::vector<std::string> spoken;
    Engine::Subscription onSpoke;

private:
    // The HUD and the panels, laid out and wired as the scene assembly lays them out.
    void AddInterface(Engine::Scene& scene) {
        Engine::Canvas* canvas = objects.interface.Get();
        ASSERT_NE(canvas, nullptr);
        auto* sleep = scene.FindFirst<Tovrelune::Gameplay::SleepService>(true);
        Engine::RectTransform* layer = nullptr;
        Engine::Button* feedButton = nullptr;
        Engine::Button* shopButton = nullptr;
        if (scene.FindFirst<Tovrelune::UI::HudController>(true) != nullptr) {
            // The assembly lays out the HUD already: the panels go on its layer.
            layer = InterfaceProbe::FindWidget<Engine::RectTransform>(scene, "PanelLayer", true);
            feedButton = InterfaceProbe::FindWidget<Engine::Button>(scene, "FeedButton", true);
            shopButton = InterfaceProbe::FindWidget<Engine::Button>(scene, "ShopButton", true);
        } else {
            const Tovrelune::UI::HudParts hud = BuildHud(scene, *canvas, sleep);
            layer = hud.panelLayer;
            feedButton = hud.Shortcut("FeedButton");
            shopButton = hud.Shortcut("ShopButton");
        }
        ASSERT_NE(layer, nullptr);

        Tovrelune::UI::PanelReferences references;
        references.bootstrap = bootstrap;
        references.creature = controller;
        references.wallet = wallet;
        references.inventory = inventory;
        references.shop = scene.FindFirst<Tovrelune::Gameplay::ShopService>(true);
        references.feed = scene.FindFirst<Tovrelune::Gameplay::FeedService>(true);
        references.sleep = sleep;
        references.visuals = assets.visuals;
        references.bagButton = feedButton;
        references.shopButton = shopButton;
        const Tovrelune::UI::PanelViews views = Tovrelune::UI::PanelLayout::Build(*layer, references);
        if (auto* evolution = scene.FindFirst<Tovrelune::Gameplay::EvolutionService>(true)) {
            evolution->prompt = *views.evolution;
            evolution->title = *views.title;
            evolution->eggChoice = *views.eggChoice;
            evolution->naming = *views.naming;
        }
    }

    Tovrelune::UI::HudParts BuildHud(Engine::Scene& scene, Engine::Canvas& canvas,
                                     Tovrelune::Gameplay::SleepService* sleep) {
        Tovrelune::UI::HudLayout::ConfigureCanvas(canvas);
        Tovrelune::UI::HudWiring wiring;
        wiring.creature = controller;
        wiring.bootstrap = bootstrap;
        wiring.wallet = wallet;
        wiring.economy = scene.FindFirst<Tovrelune::Gameplay::EconomyService>(true);
        wiring.rewarded = scene.FindFirst<Tovrelune::Gameplay::RewardedCoinService>(true);
        wiring.rescue = scene.FindFirst<Tovrelune::Gameplay::RescueService>(true);
        wiring.sleep = sleep;
        wiring.evolutionTable = assets.content.evolutionTable;
        wiring.buttons = Tovrelune::UI::HudLayout::StandardButtons(assets.content);
        return Tovrelune::UI::HudLayout::Build(canvas, wiring);
    }

    void FindViews(Engine::Scene& scene) {
        title = scene.FindFirst<Tovrelune::UI::TitleScreenView>(true);
        tutorial = scene.FindFirst<Tovrelune::UI::TutorialView>(true);
        eggChoice = scene.FindFirst<Tovrelune::UI::EggChoiceView>(true);
        nest = scene.FindFirst<Tovrelune::UI::IncubationPanelView>(true);
        naming = scene.FindFirst<Tovrelune::UI::CreatureNamingPrompt>(true);
        bag = scene.FindFirst<Tovrelune::UI::FeedPanelView>(true);
        shop = scene.FindFirst<Tovrelune::UI::ShopPanelView>(true);
        recap = scene.FindFirst<Tovrelune::UI::AbsenceRecapView>(true);
        ASSERT_TRUE(title && tutorial && eggChoice && nest && naming && bag && shop && recap);
    }
};

}  // namespace PlaythroughTests
