// A scene test's base: a fresh device (data folder, UTC, the screen of a 540 × 960 phone), a time
// probe that fails at once on a closed local port (so the device's clock is the game's and nothing
// leaves the machine), a copy of the shipped assets that a test may change before launching, and
// the handles of the game's own assembly steps. A fixture builds the areas it needs with those
// steps, in their order, and may replace one reference before the first frame.
#pragma once

#include "tools/loopback/ClosedPort.h"
#include "app/GameAssets.h"
#include "app/GameScene.h"
#include "app/GameSceneSteps.h"

#include "base/RandomSource.h"
#include "foundations/clock/GameClock.h"
#include "foundations/clock/ServerTimeProvider.h"
#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace TestSupport {

// 10 March 2027, 14:00 UTC, the device in UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + std::chrono::hours{14};

// The game's assets as the assembly reads them, loaded once per test program.
inline const Tovrelune::App::GameAssets& ShippedAssets() {
    static const Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
    return assets;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class AssembledScene : public ::testing::Test {
protected:
    using SaveData = Tovrelune::Foundations::Save::SaveData;
    using SaveSystem = Tovrelune::Foundations::Save::SaveSystem;

    AssembledScene() {
        device.SetDeviceUtcNow(Afternoon);
        ProbeNowhere();
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
    }
    ~AssembledScene() override {
        app.reset();
        Engine::Input::Reset();
        Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
        Base::SetSharedRandom(nullptr);
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({});
    }

    // The clock probes a port where nothing listens: the game runs on untrusted device time.
    static void ProbeNowhere() {
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(Tovrelune::Tools::ClosedPort()) + "/probe"});
    }

    // A new application with an empty scene; the previous one, if any, is torn down first and the
    // steps' handles are cleared.
    Engine::Scene& NewScene() {
        app.reset();
        steps = {};
        app = std::make_unique<Engine::Application>();
        return app->GetScene();
    }
    // A new application with the whole game scene, as the game assembles it.
    void AssembleGame() { steps = Tovrelune::App::GameScene::AssembleSteps(NewScene(), assets); }

    // Steps frames (the probe is a real request, so with a little sleep) until the bootstrap is
    // ready. The game waits for its first probe a bounded time of frame time, not of the wall's,
    // so the test's patience is counted in frames: a loaded machine only makes them slower.
    void StepUntilReady() {
        ASSERT_NE(bootstrap, nullptr);
        constexpr double Frame = 1.0 / 60.0;
        const int patience =
            static_cast<int>((Tovrelune::Foundations::Clock::GameClock::SyncWaitTimeoutSeconds + 1.0) / Frame);
        for (int frame = 0; frame < patience && !bootstrap->IsReady(); ++frame) {
            app->Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
    }

    // One frame: a save asked for before is written at its end.
    void EndFrame() { app->Step(1.0 / 60.0); }

    std::filesystem::path SaveFile() const { return SaveSystem().Folder() / SaveSystem::FileName; }
    std::filesystem::path BackupFile() const { return SaveSystem().Folder() / SaveSystem::BackupFileName; }
    bool SaveExists() const { return std::filesystem::exists(SaveFile()); }
    // The save file as the next start would read it.
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem().TryLoad(data)) << log.Dump();
        return data;
    }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    Tovrelune::App::GameAssets assets = ShippedAssets();
    Tovrelune::Gameplay::GameContent& content = assets.content;
    std::unique_ptr<Engine::Application> app;
    Tovrelune::App::GameSceneSteps steps;

    // What the steps made, under the names the tests use (null where a step did not run).
    Tovrelune::Gameplay::CreatureController*& controller = steps.creature.controller;
    Tovrelune::Gameplay::PlayerWallet*& wallet = steps.services.wallet;
    Tovrelune::Gameplay::RewardedCoinService*& rewarded = steps.services.rewarded;
    Tovrelune::Gameplay::InventoryService*& inventory = steps.services.inventory;
    Tovrelune::Gameplay::GameSettings*& settings = steps.services.settings;
    Tovrelune::Gameplay::CollectionService*& collection = steps.services.collection;
    Tovrelune::Gameplay::GameBootstrap*& bootstrap = steps.services.bootstrap;
    Tovrelune::Gameplay::GameSave*& gameSave = steps.services.save;
    Tovrelune::Gameplay::EconomyService*& economy = steps.services.economy;
    Tovrelune::Gameplay::RescueService*& rescue = steps.services.rescue;
    Tovrelune::Gameplay::FeedService*& feed = steps.services.feed;
    Tovrelune::Gameplay::SleepService*& sleep = steps.services.sleep;
    Tovrelune::Gameplay::EvolutionService*& evolution = steps.services.evolution;
};

}  // namespace TestSupport
