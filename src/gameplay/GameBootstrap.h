// Starts the game and owns its save: loads it (or makes a new egg), hands the creature and every
// service their values, catches the absence up, then saves on a timer, on pause and on quit, and
// performs the life-cycle transitions that replace the creature.
#pragma once

#include "foundations/clock/OfflineResult.h"
#include "core/creature/CreatureState.h"
#include "core/creature/Lineage.h"
#include "core/creature/SimulationReport.h"
#include "core/creature/StoredEgg.h"
#include "foundations/save/SaveData.h"
#include "core/stats/CreatureConfig.h"
#include "gameplay/CreatureController.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/RewardedCoinService.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tovrelune::Gameplay {

class GameBootstrap : public Engine::Component {
public:
    using OfflineResult = Foundations::Clock::OfflineResult;
    using SimulationReport = Core::Creature::SimulationReport;
    using CreatureState = Core::Creature::CreatureState;

    // Editor-set. Every reference may be missing: a missing service is skipped at load and save.
    Engine::Ref<CreatureController> creature;
    std::shared_ptr<const Core::Stats::CreatureConfig> config;  // for new eggs; the controller's when unset
    Engine::Ref<PlayerWallet> wallet;
    Engine::Ref<RewardedCoinService> rewarded;
    Engine::Ref<InventoryService> inventory;
    Engine::Ref<GameSettings> settings;
    Engine::Ref<CollectionService> collection;
    // Real seconds between autosaves, >= 5 (less counts as 5): a phone may kill the game unannounced.
    float autoSaveSeconds = 30.0f;

    // Raised once, at the end of start-up, with the absence and its catch-up.
    Engine::Event<const OfflineResult&, const SimulationReport&> Resumed{_resumed};

    // True once the start-up catch-up is done; saving is refused before.
    bool IsReady() const { return _ready; }
    // The current egg still needs its lineage chosen; kept in the save, so quitting during the
    // choice asks again at the next start.
    bool IsNewGame() const { return _newGame; }
    // An egg was just put aside and the player has not said yet what to start again with; kept in
    // the save, so the question comes back after a restart until it is answered.
    bool NextEggChoicePending() const { return _save && _save->nextEggChoicePending; }
    // The question is answered (a basic egg, or a look into the collection); saves at once.
    void AnswerNextEggChoice();
    const OfflineResult& LastOffline() const { return _lastOffline; }
    const SimulationReport& LastReport() const { return _lastReport; }

    // Pass-through to the save; false or empty while no save is loaded.
    bool PendingHatchSummary() const { return _save && _save->pendingHatchSummary; }
    void SetPendingHatchSummary(bool pending);
    bool TutorialDone() const { return _save && _save->tutorialDone; }
    void SetTutorialDone(bool done);
    const std::vector<Core::Creature::StoredEgg>& StoredEggs() const;
    // The loaded save, or null before start-up has read it. Its creature is refreshed at each save.
    const Foundations::Save::SaveData* Data() const { return _save ? &*_save : nullptr; }

    // Collects every service's values into the save and writes the file. Before IsReady, once the
    // save is loaded, the request is kept: written as soon as start-up is done, or, if the game is
    // paused or closed first, written with the creature and its last-seen time as loaded.
    void Save();

    // The transitions; each ignores the call until start-up is ready (saving is refused before, so a
    // transition then could not be kept), then saves at once.
    void ChooseLineage(Core::Creature::Lineage lineage);
    void Renaissance();
    void StoreEggAndRestart();
    // False, changing nothing, unless the creature is still an egg and `index` names a stored egg.
    bool IncubateStoredEgg(int index);
    void ReplaceLostEgg();
    // A life lost to neglect leaves no egg: the game starts again on a basic egg whose lineage is
    // chosen, exactly as after putting an egg aside, keeping the album, the stored eggs, the coins
    // and the provisions. Nothing unless the creature is gone and did not die of old age (an old
    // creature's egg is the renaissance's to give).
    void StartAgainAfterNeglect();
    // A new game that keeps the discovered forms, the stored eggs and the comfort settings; its save
    // replaces the old game's files in one step, leaving no backup of the old game.
    void ResetGame();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::Routine StartUp();
    // Save(); `anew` for a game that replaces the old one on the disk (no backup of it kept).
    // Before readiness it only notes the request.
    void Write(bool anew);
    // A save asked for before readiness, written when the game is paused or closed then.
    void WriteHeld();
    // Every service's values into `save` (not the creature, not the stamp).
    void CollectServices(Foundations::Save::SaveData& save) const;
    // The save's last-seen time is now, with whether the clock was trusted and the device's clock.
    void Stamp();
    // The creature as it lives now: the controller's, else the save's.
    const CreatureState* Current() const;
    // Ready, with a creature loaded.
    bool CanTransition() const;
    const Core::Stats::CreatureConfig& Balance() const;
    CreatureState NewEgg(Core::Creature::Lineage lineage, const Core::Creature::Genetics* genetics,
                         const Core::Creature::EggPedigree* pedigree) const;
    // The new creature replaces the old one in the save and in the controller.
    void Adopt(CreatureState state);
    // At start-up: a choice the save left open stays open (see the .cpp for an egg hatched behind it).
    void KeepTheOpenChoice();
    // Undoes what a catch-up did to an egg that has not begun to brood.
    static void KeepEggUnbrooded(CreatureState& egg, const CreatureState& before);
    // A first-generation egg of no line, its lineage still to choose: the start of a new line.
    void AdoptBasicEgg();

    std::optional<Foundations::Save::SaveData> _save;
    double _nextAutoSave = 0.0;
    bool _ready = false;
    bool _newGame = false;
    bool _started = false;
    bool _loaded = false;       // start-up has handed every service its values
    bool _savePending = false;  // a save was asked for before readiness
    OfflineResult _lastOffline;
    SimulationReport _lastReport;

    Engine::Signal<const OfflineResult&, const SimulationReport&> _resumed;
};

}  // namespace Tovrelune::Gameplay
