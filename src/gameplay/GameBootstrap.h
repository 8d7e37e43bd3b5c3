// Starts the game: loads the save through the save component (or makes a new egg), has every part
// of the save take its values, catches the absence up, and performs the life-cycle transitions that
// replace the creature. Its own part of the save is the creature as the controller lives it and
// whether the current egg still waits for its lineage; the save component does the writing.
#pragma once

#include "foundations/clock/OfflineResult.h"
#include "core/creature/CreatureState.h"
#include "core/creature/Lineage.h"
#include "core/creature/SimulationReport.h"
#include "core/creature/StoredEgg.h"
#include "foundations/save/SaveData.h"
#include "core/stats/CreatureConfig.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/ILifeCycle.h"
#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tovrelune::Gameplay {

class GameBootstrap : public Engine::Component, public ISavedPart, public ILifeCycle {
public:
    using OfflineResult = Foundations::Clock::OfflineResult;
    using SimulationReport = Core::Creature::SimulationReport;
    using CreatureState = Core::Creature::CreatureState;

    // Editor-set. Without the save component nothing is loaded nor kept, and the game never gets ready.
    Engine::Ref<CreatureController> creature;
    std::shared_ptr<const Core::Stats::CreatureConfig> config;  // for new eggs; the controller's when unset
    Engine::Ref<GameSave> save;

    // Raised once, at the end of start-up, with the absence and its catch-up.
    Engine::Event<const OfflineResult&, const SimulationReport&> Resumed{_resumed};

    // True once the start-up catch-up is done; saving is refused before.
    bool IsReady() const { return _ready; }
    // The current egg still needs its lineage chosen; kept in the save, so quitting during the
    // choice asks again at the next start.
    bool IsNewGame() const { return _newGame; }
    bool EggChoiceOpen() const override { return _newGame; }
    // An egg was just put aside and the player has not said yet what to start again with; kept in
    // the save, so the question comes back after a restart until it is answered.
    bool NextEggChoicePending() const { return Data() && Data()->nextEggChoicePending; }
    // The question is answered (a basic egg, or a look into the collection); saves at once.
    void AnswerNextEggChoice();
    const OfflineResult& LastOffline() const { return _lastOffline; }
    const SimulationReport& LastReport() const { return _lastReport; }

    // Pass-through to the save; false or empty while no save is loaded.
    bool PendingHatchSummary() const { return Data() && Data()->pendingHatchSummary; }
    void SetPendingHatchSummary(bool pending);
    void AwaitHatchSummary() override { SetPendingHatchSummary(true); }
    bool TutorialDone() const { return Data() && Data()->tutorialDone; }
    void SetTutorialDone(bool done);
    const std::vector<Core::Creature::StoredEgg>& StoredEggs() const;
    // The loaded save, or null before start-up has read it. Its creature is refreshed at each save.
    const Foundations::Save::SaveData* Data() const { return save ? save->Record() : nullptr; }

    // The creature as the controller lives it (once ready: before, the one loaded stays, so the
    // next start still simulates the whole absence) and whether its lineage is still to choose.
    void WriteTo(Foundations::Save::SaveData& record) const override;
    // The record's creature goes to the controller.
    void ReadFrom(const Foundations::Save::SaveData& record, SaveOrigin origin) override;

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

private:
    Engine::Routine StartUp();
    // The record, once loaded.
    Foundations::Save::SaveData& Record() { return *save->Record(); }
    // The transition is kept on the disk at once.
    void Keep();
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

    bool _ready = false;
    bool _newGame = false;
    bool _started = false;
    OfflineResult _lastOffline;
    SimulationReport _lastReport;

    Engine::Signal<const OfflineResult&, const SimulationReport&> _resumed;
};

}  // namespace Tovrelune::Gameplay
