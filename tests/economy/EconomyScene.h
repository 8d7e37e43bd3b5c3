// The game's economy on the headless backend: bootstrap, controller, wallet, inventory and the
// economy services wired as the app wires them, an optional ad manager, a temporary data folder
// and untrusted device time (the clock's probe hits a closed loopback port). Saves are read back
// from disk exactly as the next start would read them.
#pragma once

#include "support/ClosedPort.h"
#include "ads/FakeAdProvider.h"

#include "core/clock/ServerTimeProvider.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/ShopService.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/NullAdProvider.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace EconomyTests {

using namespace std::chrono_literals;

// 10 March 2027, 14:00 UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 14h;

using TestSupport::ClosedPort;

class EconomyScene : public ::testing::Test {
protected:
    using SaveData = Tovrelune::Core::Save::SaveData;
    using SaveSystem = Tovrelune::Core::Save::SaveSystem;
    using CreatureState = Tovrelune::Core::Creature::CreatureState;
    using AdManager = Tovrelune::Monetization::Ads::AdManager;
    using RewardedOutcome = Tovrelune::Monetization::Ads::RewardedOutcome;

    EconomyScene() {
        Tovrelune::Gameplay::AssetReport report;
        content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
        device.SetDeviceUtcNow(Afternoon);
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
    }
    ~EconomyScene() override {
        app.reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
        Tovrelune::Monetization::Ads::NullAdProvider::ForcedRewardedOutcome = RewardedOutcome::Completed;
    }

    // A fresh application with the game's scene, started and ready. With `withAds` an ad manager
    // runs on the development provider; UseFakeNetwork then puts a scripted one in its place.
    void LaunchAndWait(bool withAds = true) {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Scene& scene = app->GetScene();
        if (withAds) ads = &scene.CreateGameObject("[AdManager]").AddComponent<AdManager>();
        Engine::GameObject& game = scene.CreateGameObject("Game");
        controller = &scene.CreateGameObject("Creature").AddComponent<Tovrelune::Gameplay::CreatureController>();
        controller->config = content.config;
        controller->evolutionTable = content.evolutionTable;
        wallet = &game.AddComponent<Tovrelune::Gameplay::PlayerWallet>();
        rewarded = &game.AddComponent<Tovrelune::Gameplay::RewardedCoinService>();
        inventory = &game.AddComponent<Tovrelune::Gameplay::InventoryService>();
        inventory->catalog = content.catalog;
        bootstrap = &game.AddComponent<Tovrelune::Gameplay::GameBootstrap>();
        bootstrap->creature = controller;
        bootstrap->config = content.config;
        bootstrap->wallet = wallet;
        bootstrap->rewarded = rewarded;
        bootstrap->inventory = inventory;
        economy = &game.AddComponent<Tovrelune::Gameplay::EconomyService>();
        economy->creature = controller;
        economy->wallet = wallet;
        shop = &game.AddComponent<Tovrelune::Gameplay::ShopService>();
        shop->wallet = wallet;
        shop->inventory = inventory;
        shop->bootstrap = bootstrap;
        rescue = &game.AddComponent<Tovrelune::Gameplay::RescueService>();
        rescue->creature = controller;
        rescue->bootstrap = bootstrap;
        rewarded->wallet = wallet;
        rewarded->bootstrap = bootstrap;

        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!bootstrap->IsReady() && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
    }

    void UseFakeNetwork() {
        ads->SetProvider(std::make_unique<AdsTests::FakeAdProvider>(network));
    }

    // The save file as the next start would read it.
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem::TryLoad(data)) << log.Dump();
        return data;
    }
    bool SaveExists() const { return std::filesystem::exists(SaveSystem::Folder() / SaveSystem::FileName); }

    // The live creature turned into a hatched baby, for the rules that need one.
    CreatureState& Hatched() {
        CreatureState& state = *controller->State();
        state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
        controller->NotifyChanged();
        return state;
    }

    const Tovrelune::Gameplay::ShopItem* Item(std::string_view id) const { return content.catalog->Find(id); }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    Tovrelune::Gameplay::GameContent content;
    std::unique_ptr<Engine::Application> app;
    std::shared_ptr<AdsTests::AdNetworkScript> network = std::make_shared<AdsTests::AdNetworkScript>();
    AdManager* ads = nullptr;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::RewardedCoinService* rewarded = nullptr;
    Tovrelune::Gameplay::InventoryService* inventory = nullptr;
    Tovrelune::Gameplay::GameBootstrap* bootstrap = nullptr;
    Tovrelune::Gameplay::EconomyService* economy = nullptr;
    Tovrelune::Gameplay::ShopService* shop = nullptr;
    Tovrelune::Gameplay::RescueService* rescue = nullptr;
};

}  // namespace EconomyTests
