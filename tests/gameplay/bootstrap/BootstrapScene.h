// The start-up scene on the headless backend: bootstrap, controller and services wired as the app
// wires them, a temporary data folder, and a game clock probing a loopback time server (or a closed
// port, for untrusted time). A test can quit and start the game again on the same folder.
#pragma once

#include "support/ClosedPort.h"
#include "LoopbackServer.h"

#include "core/clock/ServerTimeProvider.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace TestSupport {

using namespace std::chrono_literals;

// The time server's answer: 22 December 2026, 10:07:00 UTC.
inline const std::chrono::system_clock::time_point ServerNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 10h + 7min;

using TestSupport::ClosedPort;

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class BootstrapScene : public ::testing::Test {
protected:
    using Bootstrap = Tovrelune::Gameplay::GameBootstrap;
    using SaveData = Tovrelune::Core::Save::SaveData;
    using SaveSystem = Tovrelune::Core::Save::SaveSystem;
    using CreatureState = Tovrelune::Core::Creature::CreatureState;

    BootstrapScene() {
        Tovrelune::Gameplay::AssetReport report;
        content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
        device.SetDeviceUtcNow(ServerNow);
        UntrustedTime();
    }
    ~BootstrapScene() override {
        app.reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    }

    // The clock probes a loopback server that answers with ServerNow.
    void TrustedTime() {
        server.emplace();
        server->server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Date", "Tue, 22 Dec 2026 10:07:00 GMT");
        });
        server->Run();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({server->Url("/probe")});
    }
    // The clock probes a port where nothing listens: the game runs on untrusted device time.
    void UntrustedTime() {
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
    }

    // A fresh application with the game's scene; the previous one, if any, is torn down first.
    void Launch() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Scene& scene = app->GetScene();
        Engine::GameObject& game = scene.CreateGameObject("Game");
        controller = &scene.CreateGameObject("Creature").AddComponent<Tovrelune::Gameplay::CreatureController>();
        controller->config = content.config;
        controller->evolutionTable = content.evolutionTable;
        wallet = &game.AddComponent<Tovrelune::Gameplay::PlayerWallet>();
        rewarded = &game.AddComponent<Tovrelune::Gameplay::RewardedCoinService>();
        inventory = &game.AddComponent<Tovrelune::Gameplay::InventoryService>();
        inventory->catalog = content.catalog;
        settings = &game.AddComponent<Tovrelune::Gameplay::GameSettings>();
        collection = &game.AddComponent<Tovrelune::Gameplay::CollectionService>();
        bootstrap = &game.AddComponent<Bootstrap>();
        bootstrap->creature = controller;
        bootstrap->config = content.config;
        bootstrap->wallet = wallet;
        bootstrap->rewarded = rewarded;
        bootstrap->inventory = inventory;
        bootstrap->settings = settings;
        bootstrap->collection = collection;
        resumed = 0;
        resumedWith.reset();
        onResumed = bootstrap->Resumed.Subscribe([this](const auto& offline, const auto& report) {
            ++resumed;
            resumedWith.emplace(offline, report.SimulatedDuration);
        });
    }

    // Steps frames (the probe is a real request, so with a little sleep) until the bootstrap is ready.
    void StepUntilReady() {
        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!bootstrap->IsReady() && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
    }
    void LaunchAndWait() {
        Launch();
        StepUntilReady();
    }

    std::filesystem::path SaveFile() const { return SaveSystem::Folder() / SaveSystem::FileName; }
    std::filesystem::path BackupFile() const { return SaveSystem::Folder() / SaveSystem::BackupFileName; }
    // The save file as the next start would read it.
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem::TryLoad(data)) << log.Dump();
        return data;
    }

    CreatureState& Creature() { return *controller->State(); }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    std::optional<EngineTests::LoopbackServer> server;
    Tovrelune::Gameplay::GameContent content;
    std::unique_ptr<Engine::Application> app;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::RewardedCoinService* rewarded = nullptr;
    Tovrelune::Gameplay::InventoryService* inventory = nullptr;
    Tovrelune::Gameplay::GameSettings* settings = nullptr;
    Tovrelune::Gameplay::CollectionService* collection = nullptr;
    Bootstrap* bootstrap = nullptr;
    int resumed = 0;
    std::optional<std::pair<Bootstrap::OfflineResult, std::chrono::duration<double>>> resumedWith;
    Engine::Subscription onResumed;
};

}  // namespace TestSupport
