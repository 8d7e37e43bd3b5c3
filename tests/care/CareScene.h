// The game's care scene on the headless backend: bootstrap, controller and every care service
// wired as the app wires them, an audio service whose bank gives each sound its own clip, a
// temporary data folder and untrusted device time (the clock's probe hits a closed loopback port).
// A journal records events, sounds and saves in the order they happen.
#pragma once

#include "support/ClosedPort.h"
#include "audio/AudioService.h"
#include "audio/SoundBank.h"
#include "core/clock/ServerTimeProvider.h"
#include "core/save/SaveData.h"
#include "core/save/SaveSystem.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameBootstrap.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RewardedCoinService.h"
#include "gameplay/services/SleepService.h"

#include "engine/audio/AudioClip.h"
#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace CareTests {

using namespace std::chrono_literals;
using Tovrelune::Audio::AudioService;
using Tovrelune::Audio::SoundBank;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Stats::StatId;

// 10 March 2027, 14:00 UTC, the device in UTC: an ordinary afternoon.
inline const std::chrono::system_clock::time_point Afternoon =
    std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 14h;

using TestSupport::ClosedPort;

// A tenth of a second of tone, named after its slot.
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name) {
    std::vector<std::int16_t> samples(800);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 == 0 ? 6000 : -6000;
    return Engine::AudioClip::FromSamples(std::move(name), std::move(samples), 1, 8000);
}

// Every slot the care services play, each with its own clip and a steady pitch.
inline std::shared_ptr<SoundBank> CareBank() {
    auto bank = std::make_shared<SoundBank>();
    for (auto [entry, name] : {std::pair{&bank->creatureEat, "creatureEat"}, {&bank->creatureSleep, "creatureSleep"},
                               {&bank->creatureWake, "creatureWake"}, {&bank->eggHatch, "eggHatch"},
                               {&bank->evolution, "evolution"}, {&bank->discovery, "discovery"},
                               {&bank->coinGain, "coinGain"}, {&bank->purchase, "purchase"}}) {
        entry->clip = Tone(name);
        entry->pitchJitter = 0.0f;
    }
    return bank;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class CareScene : public ::testing::Test {
protected:
    using SaveData = Tovrelune::Core::Save::SaveData;
    using SaveSystem = Tovrelune::Core::Save::SaveSystem;

    CareScene() {
        Tovrelune::Gameplay::AssetReport report;
        content = Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
        device.SetDeviceUtcNow(Afternoon);
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings(
            {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe"});
    }
    ~CareScene() override {
        app.reset();
        Tovrelune::Core::Clock::ServerTimeProvider::SetSettings({});
    }

    // A fresh application with the scene; `configure` may change fields before the first frame.
    // Steps until the bootstrap is ready.
    template <class Configure>
    void LaunchAndWait(Configure configure) {
        app.reset();
        soundsSeen = 0;
        app = std::make_unique<Engine::Application>();
        Engine::Scene& scene = app->GetScene();
        audio = &scene.CreateGameObject("Audio").AddComponent<AudioService>();
        audio->bank = bank;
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
        feed = &game.AddComponent<Tovrelune::Gameplay::FeedService>();
        feed->creature = controller;
        feed->inventory = inventory;
        feed->bootstrap = bootstrap;
        sleep = &game.AddComponent<Tovrelune::Gameplay::SleepService>();
        sleep->creature = controller;
        sleep->settings = settings;
        bowl = &scene.CreateGameObject("Bowl").AddComponent<Tovrelune::Gameplay::FoodBowl>();
        bowl->creature = controller;
        evolution = &creatureObject->AddComponent<Tovrelune::Gameplay::EvolutionService>();
        evolution->creature = controller;
        evolution->table = content.evolutionTable;
        evolution->bootstrap = bootstrap;
        configure();
        Listen();

        const auto deadline = std::chrono::steady_clock::now() + 8s;
        while (!bootstrap->IsReady() && std::chrono::steady_clock::now() < deadline) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(bootstrap->IsReady()) << log.Dump();
        journal.clear();
        Flush();
        journal.clear();
    }
    void LaunchAndWait() {
        LaunchAndWait([] {});
    }

    // The live creature turned into a hatched, awake, well-kept baby of a later generation
    // (so its capacity is the one given), every need full.
    CreatureState& Hatched(float capacity = 1.0f, std::string form = "flammeche") {
        CreatureState& state = *controller->State();
        state.stage = EvolutionStage::Baby;
        state.speciesId = form;
        state.SyncAppearance();
        state.genetics.generation = 2;
        state.genetics.capacity = capacity;
        state.asleep = false;
        state.sleepKind = 0;
        state.sleepHoursRemaining = 0.0f;
        state.sleepEnergyRate = 0.0f;
        state.ApplyLimits(*controller->Lookup());
        for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) {
            state.Set(id, state.FullFor(id));
        }
        controller->NotifyChanged();
        Flush();
        journal.clear();
        return state;
    }

    // Journals what happened since the last note (new sounds, then a save), then `text`.
    void Note(std::string text) {
        Flush();
        journal.push_back(std::move(text));
    }
    // A copy: the journal grows as the scene runs.
    std::vector<std::string> Journal() {
        Flush();
        return journal;
    }
    // Names of the effects played since the scene started (the source keeps the latest 256).
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& record : audio->effectsSource->History()) names.push_back(record.clip->Name());
        return names;
    }

    std::filesystem::path SaveFile() const { return SaveSystem::Folder() / SaveSystem::FileName; }
    bool SaveExists() const { return std::filesystem::exists(SaveFile()); }
    // The save file as the next start would read it.
    SaveData OnDisk() const {
        SaveData data;
        EXPECT_TRUE(SaveSystem::TryLoad(data)) << log.Dump();
        return data;
    }

    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log{false};
    Tovrelune::Gameplay::GameContent content;
    std::shared_ptr<SoundBank> bank = CareBank();
    std::unique_ptr<Engine::Application> app;
    AudioService* audio = nullptr;
    Engine::GameObject* creatureObject = nullptr;
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::PlayerWallet* wallet = nullptr;
    Tovrelune::Gameplay::RewardedCoinService* rewarded = nullptr;
    Tovrelune::Gameplay::InventoryService* inventory = nullptr;
    Tovrelune::Gameplay::GameSettings* settings = nullptr;
    Tovrelune::Gameplay::CollectionService* collection = nullptr;
    Tovrelune::Gameplay::GameBootstrap* bootstrap = nullptr;
    Tovrelune::Gameplay::FeedService* feed = nullptr;
    Tovrelune::Gameplay::SleepService* sleep = nullptr;
    Tovrelune::Gameplay::FoodBowl* bowl = nullptr;
    Tovrelune::Gameplay::EvolutionService* evolution = nullptr;
    std::vector<std::string> journal;

private:
    void Listen() {
        listening.clear();
        listening.push_back(controller->Changed.Subscribe([this] { Note("Changed"); }));
        listening.push_back(controller->ItemConsumed.Subscribe([this](const auto& item) { Note("ItemConsumed " + item.Id()); }));
        listening.push_back(controller->ItemRefused.Subscribe(
            [this](const auto& item, auto reason) { Note("ItemRefused " + item.Id() + " " + ToString(reason)); }));
        listening.push_back(controller->Spoke.Subscribe([this](const std::string& line) { Note("Spoke " + line); }));
        listening.push_back(inventory->Changed.Subscribe([this] { Note("Inventory"); }));
        listening.push_back(feed->Fed.Subscribe([this](const auto& item) { Note("Fed " + item.Id()); }));
        listening.push_back(collection->Discovered.Subscribe([this](const std::string& id) { Note("Discovered " + id); }));
        listening.push_back(sleep->NightPromptChanged.Subscribe([this](bool shown) { Note(shown ? "Prompt shown" : "Prompt hidden"); }));
    }
    void Flush() {
        if (audio != nullptr && audio->effectsSource) {
            const auto& history = audio->effectsSource->History();
            for (; soundsSeen < history.size(); ++soundsSeen) journal.push_back("Sound " + history[soundsSeen].clip->Name());
        }
        const std::string text = SaveExists() ? ReadText(SaveFile()) : std::string();
        if (text != lastSave) {
            lastSave = text;
            if (!text.empty()) journal.push_back("Saved");
        }
    }

    std::vector<Engine::Subscription> listening;
    std::size_t soundsSeen = 0;
    std::string lastSave;

protected:
    // The item of the catalogue with that id.
    const Tovrelune::Gameplay::ShopItem* Item(std::string_view id) const { return content.catalog->Find(id); }
};

}  // namespace CareTests
