// Staging of the screenshot tool's scenes, played through the game's own panels and services.
#include "ScreenshotStaging.h"

#include "gameplay/services/CollectionService.h"
#include "gameplay/services/FeedService.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/GameSettings.h"
#include "gameplay/staging/CreatureConditionLook.h"
#include "ui/FormDiscoveryView.h"

namespace Tovrelune::Tools {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;

// Plays from past the start-up to one of the panels of a life's end, the collections or the options.
bool ReachLifePanel(ScreenshotSession& session, const std::string& screen, Lineage lineage, std::string& trouble) {
    Engine::Scene& scene = session.App().GetScene();
    Gameplay::CreatureController* controller = session.Objects().controller.Get();
    Gameplay::GameBootstrap* bootstrap = session.Objects().bootstrap.Get();
    auto* collection = scene.FindFirst<Gameplay::CollectionService>(true);
    if (controller == nullptr || controller->State() == nullptr || bootstrap == nullptr || collection == nullptr) {
        trouble = "the game has no creature, bootstrap or collection";
        return false;
    }
    const auto tap = [&](const char* path) {
        if (session.Tap(path)) return true;
        trouble = std::string("nothing to tap at ") + path;
        return false;
    };
    if (screen == "options-armed") {
        // The reset pressed once: greyed for its pause, then wearing its confirming face (the frames
        // after this decide which one the picture shows).
        session.Wear(EvolutionStage::Child, "", lineage);
        session.Run(2);
        return tap("GameMenuView/Open") && tap("GameMenuView/Menu/Panel/Card/Options") &&
               tap("OptionsPanelView/Panel/Card/Reset");
    }
    if (screen == "hud-menu" || screen == "options" || screen == "album" || screen == "credits") {
        session.Wear(EvolutionStage::Child, "", lineage);
        if (screen == "album") collection->Load({"charbonneux", "fanal", "aurore"});
        session.Run(2);
        if (!tap("GameMenuView/Open")) return false;
        if (screen == "options") return tap("GameMenuView/Menu/Panel/Card/Options");
        if (screen == "credits") {
            if (!tap("GameMenuView/Menu/Panel/Card/Options")) return false;
            session.Run(20);
            return tap("OptionsPanelView/Panel/Card/Others/Credits");
        }
        if (screen == "album") return tap("GameMenuView/Menu/Panel/Card/Album");
        return true;
    }
    if (screen == "discovery") {
        session.Wear(EvolutionStage::Adult, "charbonneux", lineage);
        collection->Load({"charbonneux", "phenix"});
        auto* discovery = scene.FindFirst<Tovrelune::UI::FormDiscoveryView>(true);
        if (discovery == nullptr) return false;
        discovery->Enqueue("phenix");  // as the collection's word of a new form would
        return true;
    }
    if (screen == "summary") {
        // A second generation whose brooding made it wiser and smaller than its mother.
        Core::Creature::CreatureState& state = *controller->State();
        state.genetics.generation = 2;
        state.genetics.wisdom = 1.25f;
        state.brood.recorded = true;
        state.brood.warmth = 0.5f;
        state.brood.humidity = -0.25f;
        state.brood.wisdomBefore = 1.15f;
        state.brood.wisdomAfter = 1.25f;
        state.brood.vigorBefore = state.brood.vigorAfter = 0.9f;
        state.brood.sizeBefore = 1.1f;
        state.brood.sizeAfter = 1.05f;
        state.nickname = "";
        bootstrap->SetPendingHatchSummary(true);
        session.Wear(EvolutionStage::Baby, "", lineage);
        return true;
    }
    if (screen == "neglect" || screen == "farewell") {
        session.Wear(EvolutionStage::Child, "", lineage);
        Core::Creature::CreatureState& lost = *controller->State();
        lost.nickname = "Pixou";
        lost.ageHours = 80.0;
        lost.status = Core::Creature::LifeStatus::Gone;
        lost.diedOfOldAge = false;
        lost.rescuesUsed = screen == "farewell" && controller->config ? controller->config->maxRescues : 0;
        controller->NotifyChanged();
        session.Run(30);
        return true;
    }
    // A well-kept, wise creature of an old line, dead of old age.
    session.Wear(EvolutionStage::Elder, "", lineage);
    Core::Creature::CreatureState& state = *controller->State();
    state.genetics.generation = 3;
    state.careScore = 90.0f;
    state.Set(Core::Stats::StatId::Wisdom, 100.0f);
    state.hoursInCriticalState = 0.0f;
    state.rescuesUsed = 0;
    state.ageHours = 150.0;
    state.status = Core::Creature::LifeStatus::Gone;
    state.diedOfOldAge = true;
    controller->NotifyChanged();
    session.Run(30);
    if (screen == "renaissance") return true;
    if (!tap("RenaissanceView/Panel/Card/Store")) return false;
    if (screen == "stored") return true;
    session.Run(30);
    return tap("EggStoredView/Panel/Card/FromCollection");
}

// Gives the creature the gauges and status of `condition`: every gauge comfortable, then the one
// that tells (a low gauge, low health, the critical status, asleep, gone from neglect).
void PutInCondition(ScreenshotSession& session, const std::string& condition) {
    using Core::Stats::StatId;
    Gameplay::CreatureController* controller = session.Objects().controller.Get();
    Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr) return;
    const auto points = [&](StatId id, float onHundred) { state->Set(id, state->Scale(id, onHundred)); };
    for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
        points(id, 90.0f);
    state->status = Core::Creature::LifeStatus::Alive;
    state->asleep = false;
    if (condition == "tired") points(StatId::Energy, 6.0f);
    if (condition == "hungry") points(StatId::Satiety, 8.0f);
    if (condition == "dirty") points(StatId::Hygiene, 6.0f);
    if (condition == "sad") points(StatId::Happiness, 6.0f);
    if (condition == "sick") points(StatId::Health, 20.0f);
    if (condition == "asleep") {
        points(StatId::Energy, 40.0f);
        state->asleep = true;
        state->sleepKind = 1;
        state->sleepHoursRemaining = 8.0f;
    }
    if (condition == "critical" || condition == "gone") {
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
            points(id, 0.0f);
        state->status = condition == "gone" ? Core::Creature::LifeStatus::Gone : Core::Creature::LifeStatus::Critical;
        state->hoursInCriticalState = condition == "gone" ? 40.0f : 6.0f;
        // No rescue offered over the room: the picture is of the creature.
        state->rescuesUsed = controller->RemainingRescues() + state->rescuesUsed;
    }
    controller->NotifyChanged();
    if (auto* look = session.App().GetScene().FindFirst<Gameplay::CreatureConditionLook>(true)) look->Snap();
}

}  // namespace Tovrelune::Tools
