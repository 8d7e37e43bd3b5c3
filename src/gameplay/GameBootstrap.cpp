// The start-up routine and the life-cycle transitions of the game.
#include "gameplay/GameBootstrap.h"

#include "foundations/clock/GameClock.h"
#include "foundations/clock/OfflineVerdict.h"
#include "core/creature/EggPedigree.h"
#include "core/creature/Genetics.h"

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"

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
using Core::Stats::StatId;

constexpr float InheritanceStep = 0.08f;

// A span as the log writes it: [-][d.]hh:mm:ss[.fffffff], e.g. "4.04:00:00" for 100 hours.
std::string SpanText(std::chrono::system_clock::duration span) {
    using namespace std::chrono;
    const bool negative = span < system_clock::duration::zero();
    const auto ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(negative ? -span : span).count();
    const std::int64_t totalSeconds = ticks / 10'000'000;
    const std::int64_t fraction = ticks % 10'000'000;
    const std::int64_t days = totalSeconds / 86'400;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days > 0) length += std::snprintf(text + length, sizeof text - length, "%" PRId64 ".", days);
    length +=
        std::snprintf(text + length, sizeof text - length, "%02d:%02d:%02d", static_cast<int>(totalSeconds / 3600 % 24),
                      static_cast<int>(totalSeconds / 60 % 60), static_cast<int>(totalSeconds % 60));
    if (fraction > 0) std::snprintf(text + length, sizeof text - length, ".%07" PRId64, fraction);
    return text;
}

// Static, so the reference Balance() hands on stays valid after the call.
const Core::Stats::CreatureConfig& EmptyBalance() {
    static const Core::Stats::CreatureConfig empty;
    return empty;
}

}  // namespace

// Runs the start-up once: a second run would load the save again over the game in progress.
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
    const Foundations::Save::SaveData* record = Data();
    return record && record->creature ? &*record->creature : nullptr;
}

void GameBootstrap::Adopt(CreatureState state) {
    Record().creature = state;
    save->Stamp();
    if (creature) creature->Initialize(std::move(state));
}

void GameBootstrap::WriteTo(Foundations::Save::SaveData& record) const {
    if (_ready && creature && creature->State() != nullptr) record.creature = *creature->State();
    record.lineageChoicePending = _newGame;
}

void GameBootstrap::ReadFrom(const Foundations::Save::SaveData& record, SaveOrigin) {
    if (creature) creature->Initialize(record.creature);
}

void GameBootstrap::Keep() { save->WriteNow(); }

Engine::Routine GameBootstrap::StartUp() {
    GameClock& clock = GameClock::Ensure();
    const Engine::Ref<GameClock> clockRef(clock);
    if (!save) {
        Engine::Log::Error("[Bootstrap] Aucun composant de sauvegarde : la partie ne démarre pas.");
        co_return;
    }
    const Engine::Ref<GameSave> keeper = save;

    const bool found = save->Load();
    const bool madeNewGame = !found || !Record().creature;
    if (!madeNewGame) {
        KeepTheOpenChoice();
    } else {
        save->Renew().creature = NewEgg(Lineage::Feu, nullptr, nullptr);
        save->Stamp();
        _newGame = true;
        Engine::Log::Info("[Bootstrap] Nouvelle partie : la creature demarre en oeuf.");
    }

    save->ReadParts(madeNewGame ? SaveOrigin::NewGame : SaveOrigin::File);
    // The bag has read whether its starter was handed out; from now on it has been.
    Record().starterGiven = true;
    // Every part holds its values: a change made from now on can be kept, even before the catch-up.
    save->Opened();
    // A server answer far ahead of the last trusted save, more than the device's own clock moved
    // since, is not believed on its own.
    if (!madeNewGame && Record().lastSeenTrusted) {
        clock.SetTrustedReference(Record().LastSeenUtc(), Record().LastSeenDeviceUtc());
    }

    co_await clock.WaitForInitialSync();
    if (!keeper) co_return;  // the save component went with its object meanwhile

    // A new game has no absence: its stamp was the device's time, which the first probe may have
    // just corrected by hours.
    if (madeNewGame) save->Stamp();

    // A stamp the device's clock made is no trusted start, whatever the clock says now.
    _lastOffline = clockRef ? clockRef->ResolveOffline(Record().LastSeenUtc(), Record().lastSeenTrusted)
                            : OfflineResult::Resolve(Record().LastSeenUtc(), Engine::Clock::UtcNow(), false);
    if (_lastOffline.Verdict() != Foundations::Clock::OfflineVerdict::Normal) {
        Engine::Log::Warning("[Bootstrap] Absence " + SpanText(_lastOffline.RawElapsed()) + " -> appliquee " +
                             SpanText(_lastOffline.Elapsed()) + " (" +
                             std::string(Foundations::Clock::NameOf(_lastOffline.Verdict())) + ")");
    }
    if (creature) {
        // An egg whose lineage is still to be chosen has not begun to brood: the absence passes it by.
        const bool waiting =
            _newGame && creature->State() != nullptr && creature->State()->stage == EvolutionStage::Egg;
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
    save->Ready();
}

void GameBootstrap::KeepTheOpenChoice() {
    Foundations::Save::SaveData& record = Record();
    CreatureState& current = *record.creature;
    const bool open = record.lineageChoicePending || record.nextEggChoicePending;
    if (open && current.stage != EvolutionStage::Egg) {
        // Hatched behind the open question by an earlier version of the game. Never named, it was
        // only the game's stand-in: the question stands and a basic egg waits for its answer. A
        // named one has been taken in by the player, and the question is dropped.
        if (!current.nickname.empty() && current.nickname.find_first_not_of(" \t") != std::string::npos) {
            record.lineageChoicePending = false;
            record.nextEggChoicePending = false;
        } else {
            record.creature = NewEgg(Lineage::Feu, nullptr, nullptr);
            record.lineageChoicePending = true;
            Engine::Log::Warning(
                "[Bootstrap] Oeuf eclos pendant le choix du prochain oeuf : retour a un oeuf de base.");
        }
    }
    // A choice left open when the game was last quit opens again; only an egg can still need it.
    _newGame = record.lineageChoicePending && record.creature->stage == EvolutionStage::Egg;
}

void GameBootstrap::KeepEggUnbrooded(CreatureState& egg, const CreatureState& before) {
    egg.ageHours = before.ageHours;
    egg.stageHours = before.stageHours;
    egg.status = before.status;
}

void GameBootstrap::AnswerNextEggChoice() {
    if (!CanTransition() || !Record().nextEggChoicePending) return;
    Record().nextEggChoicePending = false;
    Keep();
}

void GameBootstrap::SetPendingHatchSummary(bool pending) {
    if (Data() != nullptr) Record().pendingHatchSummary = pending;
}

void GameBootstrap::SetTutorialDone(bool done) {
    if (Data() != nullptr) Record().tutorialDone = done;
}

const std::vector<Core::Creature::StoredEgg>& GameBootstrap::StoredEggs() const {
    static const std::vector<Core::Creature::StoredEgg> none;
    return Data() ? Data()->storedEggs : none;
}

bool GameBootstrap::CanTransition() const { return _ready && Data() != nullptr && Current() != nullptr; }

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
    Record().nextEggChoicePending = false;
    Adopt(std::move(state));
    Keep();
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
    Record().pendingHatchSummary = true;
    Adopt(std::move(egg));
    Keep();
    Engine::Log::Info("[Bootstrap] Renaissance : generation " + std::to_string(generation) + ", lignee " +
                      ToString(mother.lineage));
}

void GameBootstrap::StoreEggAndRestart() {
    if (!CanTransition()) return;
    const CreatureState* current = Current();
    const CreatureState mother = *current;
    const Core::Creature::Genetics inherited = Core::Creature::Genetics::Inherit(&mother.genetics, InheritanceStep);
    const Core::Creature::EggPedigree pedigree = Core::Creature::EggPedigree::From(&mother, mother.Get(StatId::Wisdom));
    std::vector<Core::Creature::StoredEgg>& eggs = Record().storedEggs;
    eggs.push_back(Core::Creature::StoredEgg::From(&mother, &inherited, &pedigree, GameClock::Now()));
    const std::string rarity(eggs.back().pedigree.RarityName());
    Record().nextEggChoicePending = true;
    AdoptBasicEgg();
    Keep();
    Engine::Log::Info("[Bootstrap] Oeuf range (" + rarity +
                      "), depart sur un oeuf de base. Collection : " + std::to_string(eggs.size()));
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
    Keep();
    char age[32];
    std::snprintf(age, sizeof age, "%.1f", ageHours);
    Engine::Log::Info("[Bootstrap] Vie perdue par negligence (" + (name.empty() ? std::string("sans nom") : name) +
                      ", " + age +
                      " h), depart sur un oeuf de base. Collection : " + std::to_string(Record().storedEggs.size()));
}

bool GameBootstrap::IncubateStoredEgg(int index) {
    if (!CanTransition()) return false;
    const CreatureState* current = Current();
    if (current->stage != EvolutionStage::Egg) return false;
    std::vector<Core::Creature::StoredEgg>& eggs = Record().storedEggs;
    if (index < 0 || static_cast<std::size_t>(index) >= eggs.size()) return false;
    const Core::Creature::StoredEgg egg = eggs[static_cast<std::size_t>(index)];
    eggs.erase(eggs.begin() + index);
    _newGame = false;
    Record().nextEggChoicePending = false;
    Adopt(NewEgg(egg.lineage, &egg.genetics, &egg.pedigree));
    Keep();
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
    Keep();
    Engine::Log::Info("[Bootstrap] Oeuf perdu remplace. Generation " + std::to_string(old.genetics.generation) +
                      ", lignee " + ToString(old.lineage) +
                      (_newGame ? ", choix de l oeuf represente." : ", lignee conservee."));
}

void GameBootstrap::ResetGame() {
    // Before start-up is ready, the album and the stored eggs may not be known yet, and saving is
    // refused: deleting the files then would lose them.
    if (!_ready || Data() == nullptr) return;
    // Every part's values as they are now, to pick what outlives the game.
    Foundations::Save::SaveData old = Record();
    save->WriteParts(old);

    Foundations::Save::SaveData& fresh = save->Renew();
    fresh.unlockedForms = std::move(old.unlockedForms);
    fresh.storedEggs = std::move(old.storedEggs);
    // How loud and how large the game is are the player's comfort, not part of a game; nor is
    // whether the phone may remind of a need.
    fresh.musicVolume = old.musicVolume;
    fresh.effectsVolume = old.effectsVolume;
    fresh.largerText = old.largerText;
    fresh.careReminder = old.careReminder;
    _newGame = true;
    fresh.creature = NewEgg(Lineage::Feu, nullptr, nullptr);
    save->Stamp();
    save->ReadParts(SaveOrigin::NewGame);
    fresh.starterGiven = true;
    // The new game takes the old one's place in one step: a kill at any instant leaves one of them
    // whole on the disk, never neither (deleting the old files first left a moment with none).
    save->WriteAnew();
    Engine::Log::Info("[Bootstrap] Partie reinitialisee.");
}

}  // namespace Tovrelune::Gameplay
