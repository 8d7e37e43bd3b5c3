// The start-up routine, the saves and the life-cycle transitions of the game.
#include "gameplay/GameBootstrap.h"

#include "foundations/clock/GameClock.h"
#include "foundations/clock/OfflineVerdict.h"
#include "core/creature/EggPedigree.h"
#include "core/creature/Genetics.h"
#include "foundations/save/SaveSystem.h"

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace Tovrelune::Gameplay {

namespace {

using Foundations::Clock::GameClock;
using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;
using Foundations::Save::SaveSystem;
using Core::Stats::StatId;

constexpr float InheritanceStep = 0.08f;
constexpr float MinimumAutoSaveSeconds = 5.0f;

std::chrono::system_clock::time_point Now() {
    if (const GameClock* clock = GameClock::Instance()) return clock->UtcNow();
    return Engine::Clock::UtcNow();
}

// A span as the log writes it: [-][d.]hh:mm:ss[.fffffff], e.g. "4.04:00:00" for 100 hours.
std::string SpanText(std::chrono::system_clock::duration span) {
    using namespace std::chrono;
    const bool negative = span < system_clock::duration::zero();
    const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(negative ? -span : span).count();
    const std::int64_t totalSeconds = ticks / 10'000'000;
    const std::int64_t fraction = ticks % 10'000'000;
    const std::int64_t days = totalSeconds / 86'400;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days > 0) length += std::snprintf(text + length, sizeof text - length, "%" PRId64 ".", days);
    length += std::snprintf(text + length, sizeof text - length, "%02d:%02d:%02d",
                            static_cast<int>(totalSeconds / 3600 % 24), static_cast<int>(totalSeconds / 60 % 60),
                            static_cast<int>(totalSeconds % 60));
    if (fraction > 0) std::snprintf(text + length, sizeof text - length, ".%07" PRId64, fraction);
    return text;
}

const Core::Stats::CreatureConfig& EmptyBalance() {
    static const Core::Stats::CreatureConfig empty;
    return empty;
}

}  // namespace

void GameBootstrap::Start() {
    if (_started) return;
    _started = true;
    StartRoutine(StartUp());
}

const Core::Stats::CreatureConfig& GameBootstrap::Balance() const {
    if (config != nullptr) return *config;
    if (creature && creature->config != nullptr) return *creature->config;
    return EmptyBalance();  // the controller refuses to live without one, which says what is missing
}

GameBootstrap::CreatureState GameBootstrap::NewEgg(Lineage lineage, const Core::Creature::Genetics* genetics,
                                                   const Core::Creature::EggPedigree* pedigree) const {
    return CreatureState::NewFromEgg(Balance(), "placeholder", lineage, genetics, pedigree);
}

const GameBootstrap::CreatureState* GameBootstrap::Current() const {
    if (creature && creature->State() != nullptr) return creature->State();
    return _save && _save->creature ? &*_save->creature : nullptr;
}

void GameBootstrap::Stamp() {
    _save->SetLastSeenUtc(Now());
    const GameClock* clock = GameClock::Instance();
    _save->lastSeenTrusted = clock != nullptr && clock->IsTrusted();
    _save->SetLastSeenDeviceUtc(Engine::Clock::UtcNow());
}

void GameBootstrap::Adopt(CreatureState state) {
    _save->creature = state;
    Stamp();
    if (creature) creature->Initialize(std::move(state));
}

Engine::Routine GameBootstrap::StartUp() {
    GameClock& clock = GameClock::Ensure();
    const Engine::Ref<GameClock> clockRef(clock);

    Foundations::Save::SaveData loaded;
    const bool found = SaveSystem::TryLoad(loaded);
    const bool madeNewGame = !found || !loaded.creature;
    if (!madeNewGame) {
        _save = std::move(loaded);
        KeepTheOpenChoice();
    } else {
        _save.emplace();
        _save->creature = NewEgg(Lineage::Feu, nullptr, nullptr);
        Stamp();
        _newGame = true;
        Engine::Log::Info("[Bootstrap] Nouvelle partie : la creature demarre en oeuf.");
    }

    if (collection) collection->Load(_save->unlockedForms);
    if (creature) creature->Initialize(_save->creature);
    if (wallet) wallet->Load(_save->softCurrency, madeNewGame);
    if (rewarded) rewarded->Load(_save->rewardedWatchedToday, _save->rewardedDay);
    if (settings) {
        settings->Load(_save->wakeHour);
        settings->LoadCareReminder(_save->careReminder);
        settings->LoadComfort(_save->musicVolume, _save->effectsVolume, _save->largerText);
    }
    if (inventory) {
        const bool starterGiven = _save->starterGiven;
        _save->starterGiven = true;
        inventory->Load(&_save->inventoryIds, &_save->inventoryCounts, !starterGiven);
    }
    // Every service holds its values: a change made from now on can be kept, even before the catch-up.
    _loaded = true;
    // A server answer far ahead of the last trusted save, more than the device's own clock moved
    // since, is not believed on its own.
    if (!madeNewGame && _save->lastSeenTrusted) clock.SetTrustedReference(_save->LastSeenUtc(), _save->LastSeenDeviceUtc());

    co_await clock.WaitForInitialSync();

    // A new game has no absence: its stamp was the device's time, which the first probe may have
    // just corrected by hours.
    if (madeNewGame) Stamp();

    // A stamp the device's clock made is no trusted start, whatever the clock says now.
    _lastOffline = clockRef ? clockRef->ResolveOffline(_save->LastSeenUtc(), _save->lastSeenTrusted)
                            : OfflineResult::Resolve(_save->LastSeenUtc(), Engine::Clock::UtcNow(), false);
    if (_lastOffline.Verdict() != Foundations::Clock::OfflineVerdict::Normal) {
        Engine::Log::Warning("[Bootstrap] Absence " + SpanText(_lastOffline.RawElapsed()) + " -> appliquee " +
                             SpanText(_lastOffline.Elapsed()) + " (" +
                             std::string(Foundations::Clock::NameOf(_lastOffline.Verdict())) + ")");
    }
    if (creature) {
        // An egg whose lineage is still to be chosen has not begun to brood: the absence passes it by.
        const bool waiting = _newGame && creature->State() != nullptr && creature->State()->stage == EvolutionStage::Egg;
        const CreatureState before = waiting ? *creature->State() : CreatureState();
        _lastReport = creature->CatchUp(_lastOffline.Elapsed());
        if (waiting) KeepEggUnbrooded(*creature->State(), before);
    } else {
        _lastReport.Reset();
        _lastReport.SimulatedDuration = _lastOffline.Elapsed();
    }

    _ready = true;
    _resumed.Raise(_lastOffline, _lastReport);
    // What was asked to be saved during the wait (an option chosen meanwhile) is written now.
    if (_savePending) Save();
    _nextAutoSave = Engine::Time::RealTimeSinceStartup() + std::max(MinimumAutoSaveSeconds, autoSaveSeconds);
}

void GameBootstrap::KeepTheOpenChoice() {
    CreatureState& current = *_save->creature;
    const bool open = _save->lineageChoicePending || _save->nextEggChoicePending;
    if (open && current.stage != EvolutionStage::Egg) {
        // Hatched behind the open question by an earlier version of the game. Never named, it was
        // only the game's stand-in: the question stands and a basic egg waits for its answer. A
        // named one has been taken in by the player, and the question is dropped.
        if (!current.nickname.empty() && current.nickname.find_first_not_of(" \t") != std::string::npos) {
            _save->lineageChoicePending = false;
            _save->nextEggChoicePending = false;
        } else {
            _save->creature = NewEgg(Lineage::Feu, nullptr, nullptr);
            _save->lineageChoicePending = true;
            Engine::Log::Warning("[Bootstrap] Oeuf eclos pendant le choix du prochain oeuf : retour a un oeuf de base.");
        }
    }
    // A choice left open when the game was last quit opens again; only an egg can still need it.
    _newGame = _save->lineageChoicePending && _save->creature->stage == EvolutionStage::Egg;
}

void GameBootstrap::KeepEggUnbrooded(CreatureState& egg, const CreatureState& before) {
    egg.ageHours = before.ageHours;
    egg.stageHours = before.stageHours;
    egg.status = before.status;
}

void GameBootstrap::AnswerNextEggChoice() {
    if (!CanTransition() || !_save->nextEggChoicePending) return;
    _save->nextEggChoicePending = false;
    Save();
}

void GameBootstrap::Update() {
    if (!_ready) return;
    const double now = Engine::Time::RealTimeSinceStartup();
    if (now < _nextAutoSave) return;
    Save();
    _nextAutoSave = now + std::max(MinimumAutoSaveSeconds, autoSaveSeconds);
}

void GameBootstrap::OnApplicationPause(bool paused) {
    // Only a fresh start simulates an absence: coming back from a pause catches nothing up.
    if (!paused) return;
    if (_ready) {
        Save();
    } else {
        WriteHeld();
    }
}

void GameBootstrap::OnApplicationQuit() {
    if (_ready) {
        Save();
    } else {
        WriteHeld();
    }
}

void GameBootstrap::Save() { Write(false); }

void GameBootstrap::Write(bool anew) {
    if (!_save) return;
    if (!_ready) {
        // Not caught up yet: the request is kept, and honoured once ready or when the game closes.
        if (_loaded) _savePending = true;
        return;
    }
    _savePending = false;
    if (creature && creature->State() != nullptr) _save->creature = *creature->State();
    CollectServices(*_save);
    Stamp();
    if (anew) {
        SaveSystem::SaveAnew(*_save);
    } else {
        SaveSystem::Save(*_save);
    }
}

void GameBootstrap::WriteHeld() {
    if (!_save || !_loaded || _ready || !_savePending) return;
    // The creature and its stamp stay as they were loaded, so the next start still simulates the
    // whole absence; only what the player changed meanwhile is kept.
    Foundations::Save::SaveData held = *_save;
    CollectServices(held);
    SaveSystem::Save(held);
}

void GameBootstrap::CollectServices(Foundations::Save::SaveData& save) const {
    if (wallet) save.softCurrency = wallet->Coins();
    if (rewarded) {
        save.rewardedDay = rewarded->SaveDay();
        save.rewardedWatchedToday = rewarded->SaveWatched();
    }
    if (inventory) inventory->Save(save.inventoryIds, save.inventoryCounts);
    if (settings) {
        save.wakeHour = settings->WakeHour();
        save.careReminder = settings->CareReminder();
        save.musicVolume = settings->MusicVolume();
        save.effectsVolume = settings->EffectsVolume();
        save.largerText = settings->LargerText();
    }
    if (collection) save.unlockedForms = collection->Save();
    save.lineageChoicePending = _newGame;
}

void GameBootstrap::SetPendingHatchSummary(bool pending) {
    if (_save) _save->pendingHatchSummary = pending;
}

void GameBootstrap::SetTutorialDone(bool done) {
    if (_save) _save->tutorialDone = done;
}

const std::vector<Core::Creature::StoredEgg>& GameBootstrap::StoredEggs() const {
    static const std::vector<Core::Creature::StoredEgg> none;
    return _save ? _save->storedEggs : none;
}

bool GameBootstrap::CanTransition() const { return _ready && _save && Current() != nullptr; }

void GameBootstrap::ChooseLineage(Lineage lineage) {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    CreatureState state = *current;
    state.lineage = lineage;
    if (_newGame && state.stage == EvolutionStage::Egg && state.status == Core::Creature::LifeStatus::Alive) {
        // It begins to brood now: the time it waited for its lineage was not brooding.
        state.ageHours = 0.0;
        state.stageHours = 0.0;
    }
    _newGame = false;
    _save->nextEggChoicePending = false;
    Adopt(std::move(state));
    Save();
    Engine::Log::Info("[Bootstrap] Lignee choisie : " + ToString(lineage));
}

void GameBootstrap::Renaissance() {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    const CreatureState mother = *current;
    const Core::Creature::Genetics inherited = Core::Creature::Genetics::Inherit(&mother.genetics, InheritanceStep);
    const Core::Creature::EggPedigree pedigree = Core::Creature::EggPedigree::From(&mother, mother.Get(StatId::Wisdom));
    CreatureState egg = NewEgg(mother.lineage, &inherited, &pedigree);
    const int generation = egg.genetics.generation;
    _save->pendingHatchSummary = true;
    Adopt(std::move(egg));
    Save();
    Engine::Log::Info("[Bootstrap] Renaissance : generation " + std::to_string(generation) + ", lignee " +
                      ToString(mother.lineage));
}

void GameBootstrap::StoreEggAndRestart() {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    const CreatureState mother = *current;
    const Core::Creature::Genetics inherited = Core::Creature::Genetics::Inherit(&mother.genetics, InheritanceStep);
    const Core::Creature::EggPedigree pedigree = Core::Creature::EggPedigree::From(&mother, mother.Get(StatId::Wisdom));
    _save->storedEggs.push_back(Core::Creature::StoredEgg::From(&mother, &inherited, &pedigree, Now()));
    const std::string rarity(_save->storedEggs.back().pedigree.RarityName());
    _save->nextEggChoicePending = true;
    AdoptBasicEgg();
    Save();
    Engine::Log::Info("[Bootstrap] Oeuf range (" + rarity + "), depart sur un oeuf de base. Collection : " +
                      std::to_string(_save->storedEggs.size()));
}

void GameBootstrap::AdoptBasicEgg() {
    _newGame = true;
    Adopt(NewEgg(Lineage::Feu, nullptr, nullptr));
}

void GameBootstrap::StartAgainAfterNeglect() {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    if (current->stage == EvolutionStage::Egg || current->status != Core::Creature::LifeStatus::Gone ||
        current->diedOfOldAge) {
        return;  // a lost egg has its own notice, and an old creature leaves an egg
    }
    const std::string name = current->nickname;
    const double ageHours = current->ageHours;
    AdoptBasicEgg();
    Save();
    char age[32];
    std::snprintf(age, sizeof age, "%.1f", ageHours);
    Engine::Log::Info("[Bootstrap] Vie perdue par negligence (" + (name.empty() ? std::string("sans nom") : name) +
                      ", " + age + " h), depart sur un oeuf de base. Collection : " +
                      std::to_string(_save->storedEggs.size()));
}

bool GameBootstrap::IncubateStoredEgg(int index) {
    if (!CanTransition()) return false;
    const CreatureState* current = Current();
    if (current->stage != EvolutionStage::Egg) return false;
    if (index < 0 || static_cast<std::size_t>(index) >= _save->storedEggs.size()) return false;
    const Core::Creature::StoredEgg egg = _save->storedEggs[static_cast<std::size_t>(index)];
    _save->storedEggs.erase(_save->storedEggs.begin() + index);
    _newGame = false;
    _save->nextEggChoicePending = false;
    Adopt(NewEgg(egg.lineage, &egg.genetics, &egg.pedigree));
    Save();
    Engine::Log::Info("[Bootstrap] Oeuf mis a couver : " + std::string(egg.pedigree.RarityName()) + ", lignee " +
                      ToString(egg.lineage));
    return true;
}

void GameBootstrap::ReplaceLostEgg() {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    const CreatureState old = *current;
    _newGame = old.genetics.generation == 0;  // a first line may choose its lineage again
    Adopt(NewEgg(old.lineage, &old.genetics, nullptr));
    Save();
    Engine::Log::Info("[Bootstrap] Oeuf perdu remplace. Generation " + std::to_string(old.genetics.generation) +
                      ", lignee " + ToString(old.lineage) +
                      (_newGame ? ", choix de l oeuf represente." : ", lignee conservee."));
}

void GameBootstrap::ResetGame() {
    // Before start-up is ready, the album and the stored eggs may not be known yet, and saving is
    // refused: deleting the files then would lose them.
    if (!_ready || !_save) return;
    std::vector<std::string> forms = collection ? collection->Save() : _save->unlockedForms;
    std::vector<Core::Creature::StoredEgg> eggs = _save->storedEggs;
    // How loud and how large the game is are the player's comfort, not part of a game.
    const float musicVolume = settings ? settings->MusicVolume() : _save->musicVolume;
    const float effectsVolume = settings ? settings->EffectsVolume() : _save->effectsVolume;
    const bool largerText = settings ? settings->LargerText() : _save->largerText;

    _save.emplace();
    _save->unlockedForms = forms;
    _save->storedEggs = std::move(eggs);
    _save->musicVolume = musicVolume;
    _save->effectsVolume = effectsVolume;
    _save->largerText = largerText;
    if (collection) collection->Load(forms);
    _newGame = true;
    Adopt(NewEgg(Lineage::Feu, nullptr, nullptr));
    if (wallet) wallet->Load(0, true);
    if (rewarded) rewarded->Load(0, "");
    if (settings) settings->Load(0);
    _save->starterGiven = true;
    if (inventory) inventory->Load(nullptr, nullptr, true);
    // The new game takes the old one's place in one step: a kill at any instant leaves one of them
    // whole on the disk, never neither (deleting the old files first left a moment with none).
    Write(true);
    Engine::Log::Info("[Bootstrap] Partie reinitialisee.");
}

}  // namespace Tovrelune::Gameplay
