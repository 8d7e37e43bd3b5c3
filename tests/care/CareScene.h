// The game's care scene on the headless backend, built with the game's own assembly steps: the
// singletons (the audio service's bank giving each sound its own clip), the room with its bowl,
// the creature and every service, on a temporary data folder and untrusted device time. A journal
// records events, sounds and saves in the order they happen.
#pragma once

#include "support/AssembledScene.h"
#include "audio/AudioService.h"
#include "audio/SoundBank.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace CareTests {

using namespace std::chrono_literals;
using Tovrelune::Audio::AudioService;
using Tovrelune::Audio::SoundBank;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Stats::StatId;

using TestSupport::Afternoon;
using TestSupport::ReadText;

// A tenth of a second of tone, named after its slot.
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name) {
    std::vector<std::int16_t> samples(800);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 == 0 ? 6000 : -6000;
    return Engine::AudioClip::FromSamples(std::move(name), std::move(samples), 1, 8000);
}

// Every slot the care services play, each with its own clip and a steady pitch.
inline std::shared_ptr<SoundBank> CareBank() {
    auto bank = std::make_shared<SoundBank>();
    for (auto [entry, name] : {std::pair{&bank->creatureEat, "creatureEat"},
                               {&bank->creatureSleep, "creatureSleep"},
                               {&bank->creatureWake, "creatureWake"},
                               {&bank->eggHatch, "eggHatch"},
                               {&bank->evolution, "evolution"},
                               {&bank->discovery, "discovery"},
                               {&bank->coinGain, "coinGain"},
                               {&bank->purchase, "purchase"}}) {
        entry->clip = Tone(name);
        entry->pitchJitter = 0.0f;
    }
    return bank;
}

class CareScene : public TestSupport::AssembledScene {
protected:
    CareScene() { assets.sounds = bank; }

    // A fresh application with the scene; `configure` may change fields before the first frame.
    // Steps until the bootstrap is ready.
    template <class Configure>
    void LaunchAndWait(Configure configure) {
        soundsSeen = 0;
        Engine::Scene& scene = NewScene();
        steps.singletons = Tovrelune::App::SingletonsStep::Build(scene, assets);
        steps.room = Tovrelune::App::RoomStep::Build(scene, assets);
        steps.creature = Tovrelune::App::CreatureStep::Build(scene, assets);
        steps.services =
            Tovrelune::App::ServicesStep::Build(scene, assets, steps.creature, steps.room, steps.singletons.ads);
        configure();
        Listen();
        StepUntilReady();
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

    std::shared_ptr<SoundBank> bank = CareBank();
    AudioService*& audio = steps.singletons.audio;
    Engine::GameObject*& creatureObject = steps.creature.root;
    Tovrelune::Gameplay::FoodBowl*& bowl = steps.services.bowl;
    std::vector<std::string> journal;

private:
    void Listen() {
        listening.clear();
        listening.push_back(controller->Changed.Subscribe([this] { Note("Changed"); }));
        listening.push_back(
            controller->ItemConsumed.Subscribe([this](const auto& item) { Note("ItemConsumed " + item.Id()); }));
        listening.push_back(controller->ItemRefused.Subscribe(
            [this](const auto& item, auto reason) { Note("ItemRefused " + item.Id() + " " + ToString(reason)); }));
        listening.push_back(controller->Spoke.Subscribe([this](const std::string& line) { Note("Spoke " + line); }));
        listening.push_back(inventory->Changed.Subscribe([this] { Note("Inventory"); }));
        listening.push_back(feed->Fed.Subscribe([this](const auto& item) { Note("Fed " + item.Id()); }));
        listening.push_back(
            collection->Discovered.Subscribe([this](const std::string& id) { Note("Discovered " + id); }));
        listening.push_back(sleep->NightPromptChanged.Subscribe(
            [this](bool shown) { Note(shown ? "Prompt shown" : "Prompt hidden"); }));
    }
    void Flush() {
        if (audio != nullptr && audio->effectsSource) {
            const auto& history = audio->effectsSource->History();
            for (; soundsSeen < history.size(); ++soundsSeen)
                journal.push_back("Sound " + history[soundsSeen].clip->Name());
        }
        // A change that must not wait asks for a save, written at the end of the frame.
        const bool asked = gameSave != nullptr && gameSave->Requested();
        if (asked && !saveAsked) journal.push_back("Save asked");
        saveAsked = asked;
        const std::string text = SaveExists() ? ReadText(SaveFile()) : std::string();
        if (text != lastSave) {
            lastSave = text;
            if (!text.empty()) journal.push_back("Saved");
        }
    }

    std::vector<Engine::Subscription> listening;
    std::size_t soundsSeen = 0;
    std::string lastSave;
    bool saveAsked = false;

protected:
    // The item of the catalogue with that id.
    const Tovrelune::Gameplay::ShopItem* Item(std::string_view id) const { return content.catalog->Find(id); }
};

}  // namespace CareTests
