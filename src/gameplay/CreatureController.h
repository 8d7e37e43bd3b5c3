// The live creature: advances it in real time, judges and applies care actions and items, rescues
// it, relays what it says, and tells the rest of the game about every change.
#pragma once

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"
#include "gameplay/care/CareAction.h"
#include "gameplay/care/CareRefusal.h"
#include "gameplay/care/ShopItem.h"
#include "gameplay/care/StatEffect.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Tovrelune::Gameplay {

class GameplayActions;

class CreatureController : public Engine::Component {
public:
    using CreatureState = Core::Creature::CreatureState;
    using SimulationReport = Core::Creature::SimulationReport;

    // Real seconds gathered before each live simulation run.
    static constexpr double TickSeconds = 0.25;

    // Editor-set.
    std::shared_ptr<const Core::Stats::CreatureConfig> config;             // required by Initialize
    std::shared_ptr<const Core::Creature::EvolutionTable> evolutionTable;  // may be null: no evolution is ever due
    // >= 1 (lower values count as 1). Speeds up the live simulation to watch decay during play;
    // must stay 1 for any balancing measurement.
    float debugTimeScale = 1.0f;
    // May be null: each applied care action and consumed item is counted on it (ad pacing).
    Engine::Ref<GameplayActions> actions;

    // Raised synchronously inside the operation that caused them, in this order where several are.
    Engine::Event<> Changed{_changed};  // anything shown may have changed
    Engine::Event<const SimulationReport&> Simulated{
        _simulated};  // a catch-up, or a tick that evolved, died or went critical
    Engine::Event<const SimulationReport&> Ticked{_ticked};  // every live tick and the catch-up
    Engine::Event<const CareAction&> ActionApplied{_actionApplied};
    Engine::Event<const CareAction&, CareRefusal> ActionRefused{_actionRefused};
    Engine::Event<const ShopItem&> ItemConsumed{_itemConsumed};
    Engine::Event<const ShopItem&, CareRefusal> ItemRefused{_itemRefused};
    Engine::Event<const std::string&> Spoke{_spoke};

    // Makes the controller live on `state` (a new first-generation Feu egg when empty): builds the
    // lookup over `config`, applies the limits, raises Changed. Throws std::logic_error
    // "CreatureConfig non assigne sur <object>" when no config is set; nothing changes then.
    void Initialize(std::optional<CreatureState> state);

    // Advances the creature by `elapsed` in one run with a fresh report, raises Ticked, Simulated
    // and Changed with it and returns it. A night's sleep whose wake time the clock has passed ends
    // then (the report says it woke), however short `elapsed` was. Without a creature nothing is raised and the report
    // is empty.
    SimulationReport CatchUp(std::chrono::duration<double> elapsed);

    // Pure judgements, for greying out buttons: None when the creature would accept.
    CareRefusal Evaluate(const CareAction* action) const;
    CareRefusal Evaluate(std::span<const StatEffect> effects) const;
    // An item is given for what it brings: the judgement of its effects, and Full as well when none
    // of them raises a gauge (an item of costs alone, or of no effect, would only waste the unit).
    CareRefusal Evaluate(const ShopItem* item) const;

    // Chance to obey, 0..1, growing with wisdom; 1 without a creature or config.
    float Obedience() const;
    // Always obeys when a positive effect targets a gauge in distress; otherwise one draw of the shared random source.
    bool RollObedience(std::span<const StatEffect> effects) const;

    // Applies the action, or raises ActionRefused with the reason (a null action: false, no event).
    bool TryApply(const CareAction* action);
    // Consumes the item (never subject to obedience, mischief or requirements), or raises ItemRefused
    // with Evaluate(item)'s reason.
    // A null item: false, no event. Food also raises the creature's relief.
    bool TryConsume(const ShopItem* item, float careScoreBonus);

    int RemainingRescues() const;
    // A hatched creature at zero health or gone, with rescues left.
    bool CanRescue() const;
    // Lifts health and every gauge in distress, counts the rescue, raises Changed; false when CanRescue is false.
    bool ApplyRescue();

    // Raises Spoke(message), except while the creature is an egg.
    void Say(const std::string& message);
    // For parts that change the state directly, so every view refreshes.
    void NotifyChanged() { _changed.Raise(); }

    // The live creature, or null before the first Initialize. Replaced only by Initialize.
    CreatureState* State() { return _state ? &*_state : nullptr; }
    const CreatureState* State() const { return _state ? &*_state : nullptr; }
    const Core::Stats::CreatureConfig* Config() const { return config.get(); }
    // Built over the config at Initialize; null before.
    const Core::Stats::CreatureConfigLookup* Lookup() const { return _lookup ? &*_lookup : nullptr; }
    // The report reused by every live tick.
    const SimulationReport& LastStep() const { return _lastStep; }

    // Ticks count the real time between frames, also a frame the engine shortened (a stall, a slow
    // phone); the time spent paused or disabled is left to the next start's catch-up.
    void Update() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    // The balance the creature lives by: the one its lookup was built over, else the field.
    const Core::Stats::CreatureConfig* Balance() const { return _lookup ? &_lookup->Config() : config.get(); }
    void ApplyEffects(std::span<const StatEffect> effects, float careScoreBonus);
    // Ends a night's sleep once the clock has reached its wake time, whatever hours the simulation
    // was given (an absence is capped, a pause is not simulated); true when it did.
    bool EndNightByTheClock();

    std::optional<CreatureState> _state;
    // The config the lookup points into, kept alive with it even if `config` is reassigned.
    std::shared_ptr<const Core::Stats::CreatureConfig> _lookupConfig;
    std::optional<Core::Stats::CreatureConfigLookup> _lookup;
    SimulationReport _lastStep;
    double _pendingSeconds = 0.0;
    // Real time since start-up when the last frame was counted; negative: count from this frame on.
    double _countedRealTime = -1.0;

    Engine::Signal<> _changed;
    Engine::Signal<const SimulationReport&> _simulated;
    Engine::Signal<const SimulationReport&> _ticked;
    Engine::Signal<const CareAction&> _actionApplied;
    Engine::Signal<const CareAction&, CareRefusal> _actionRefused;
    Engine::Signal<const ShopItem&> _itemConsumed;
    Engine::Signal<const ShopItem&, CareRefusal> _itemRefused;
    Engine::Signal<const std::string&> _spoke;
};

}  // namespace Tovrelune::Gameplay
