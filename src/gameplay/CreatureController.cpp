// The live creature's tick, the judgement and application of care, and the rescue.
#include "gameplay/CreatureController.h"

#include "foundations/clock/GameClock.h"
#include "core/creature/CreatureSimulation.h"
#include "core/creature/RoundTripDate.h"
#include "gameplay/GameplayActions.h"

#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tovrelune::Gameplay {

using Core::Creature::CreatureSimulation;
using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;
using Core::Stats::StatId;

// Has to run before the creature can live: until then Update does nothing and care is refused. A
// missing config throws before anything is changed, so an earlier creature stays as it was.
void CreatureController::Initialize(std::optional<CreatureState> state) {
    if (config == nullptr) throw std::logic_error("CreatureConfig non assigne sur " + ObjectName());
    // The old lookup goes before the config it was built from is replaced, and the new one is
    // built from the pointer kept in _lookupConfig.
    _lookup.reset();
    _lookupConfig = config;
    _lookup.emplace(*_lookupConfig);
    if (!state) {
        state =
            CreatureState::NewFromEgg(*_lookupConfig, "placeholder", Core::Creature::Lineage::Feu, nullptr, nullptr);
    }
    _state = std::move(state);
    // The limits come from the lookup just built, so this follows its rebuilding; listeners are
    // told last and see the finished state.
    _state->ApplyLimits(*_lookup);
    _changed.Raise();
}

// Simulates a whole span in one step, without the tick threshold or the debug time scale of
// Update. Unlike Update it raises the simulated event whatever the report says. Before Initialize
// it raises nothing and returns a report that carries just the duration.
CreatureController::SimulationReport CreatureController::CatchUp(std::chrono::duration<double> elapsed) {
    if (!_state || !_lookup) {
        SimulationReport empty;
        empty.SimulatedDuration = elapsed;
        return empty;
    }
    SimulationReport report = CreatureSimulation::Advance(&*_state, &*_lookup, evolutionTable.get(), elapsed);
    // Sets the flag without ever clearing it, since the simulation may already have reported a
    // waking of its own.
    if (EndNightByTheClock()) report.WokeUp = true;
    _ticked.Raise(report);
    _simulated.Raise(report);
    _changed.Raise();
    return report;
}

// A negative value means there is no reference moment yet, so the time spent disabled is not
// counted by the next Update.
void CreatureController::OnEnable() { _countedRealTime = -1.0; }

void CreatureController::OnApplicationPause(bool paused) {
    // Coming back: the paused span is not the live tick's to simulate.
    if (!paused) _countedRealTime = -1.0;
}

// Gathers real time frame by frame and advances the simulation once at least TickSeconds have
// built up. The step then covers all the gathered time, not just one TickSeconds, so nothing is
// left over.
void CreatureController::Update() {
    if (!_state || !_lookup || _state->status == LifeStatus::Gone) {
        // Drops the reference, so that time passing without a living creature is not charged to
        // one that is initialized or rescued later.
        _countedRealTime = -1.0;
        return;
    }
    // A frame the engine shortened has its remainder in real time only: count that, not the delta.
    const double now = Engine::Time::RealTimeSinceStartup();
    // Without a reference the first frame counts its own length: at 10.0 seconds with a delta of
    // 0.02, counting starts from 9.98.
    const double previous =
        _countedRealTime >= 0.0 ? _countedRealTime : now - static_cast<double>(Engine::Time::UnscaledDeltaTime());
    _pendingSeconds += std::max(0.0, now - previous);
    _countedRealTime = now;
    if (_pendingSeconds < TickSeconds) return;
    // A scale below 1 counts as 1, so it can speed the creature up but not slow or stop it. With a
    // scale of 60, 2 gathered seconds become 120.
    const double elapsed = _pendingSeconds * std::max(1.0, static_cast<double>(debugTimeScale));
    _pendingSeconds = 0.0;
    // Fills the report kept in _lastStep, which the next tick reuses; a listener that needs it for
    // longer should copy it.
    CreatureSimulation::Advance(&*_state, &*_lookup, evolutionTable.get(), std::chrono::duration<double>(elapsed),
                                _lastStep);
    if (EndNightByTheClock()) _lastStep.WokeUp = true;
    _ticked.Raise(_lastStep);
    // Ordinary ticks go to the ticked event alone; this one is kept for steps in which something
    // notable happened.
    if (_lastStep.Evolved || _lastStep.Died || _lastStep.WentCritical) _simulated.Raise(_lastStep);
    _changed.Raise();
}

// Ends a night's sleep at its recorded wake time, after the simulation has advanced. Outside a
// night it wipes the recorded time, so an old one cannot cut the next night short.
bool CreatureController::EndNightByTheClock() {
    CreatureState& state = *_state;
    if (!state.IsNightSleep()) {
        state.nightWakeUtc.clear();
        return false;
    }
    Core::Creature::UtcTime wake{};
    // Without a readable wake time the clock has no say, and the sleep is left to the simulation.
    if (state.nightWakeUtc.empty() || !Core::Creature::TryParseRoundTripDate(state.nightWakeUtc, wake)) return false;
    if (Foundations::Clock::GameClock::Now() < wake) return false;
    // Only the sleep ends: the gauges keep what the credited hours gave them.
    state.asleep = false;
    // The remaining hours and the energy rate go with the sleep, so no trace of the ended night
    // stays in the state.
    state.sleepHoursRemaining = 0.0f;
    state.sleepEnergyRate = 0.0f;
    state.nightWakeUtc.clear();
    return true;
}

// The first reason that applies is returned, so the order of the tests sets which one the player
// hears: a sleeping, exhausted creature is reported as asleep. Nothing is changed here, so it can
// be called just to ask.
CareRefusal CreatureController::Evaluate(std::span<const StatEffect> effects) const {
    if (!_state || _state->status == LifeStatus::Gone) return CareRefusal::Gone;
    const CreatureState& state = *_state;
    if (state.stage == EvolutionStage::Egg) return CareRefusal::Incubating;
    if (state.asleep) return CareRefusal::Asleep;

    float energyCost = 0.0f;
    // Energy costs are added up over all effects before comparing, as several small ones may
    // together exceed what is left. Having exactly the cost is enough.
    for (const StatEffect& effect : effects) {
        if (effect.stat == StatId::Energy && effect.amount < 0.0f) {
            energyCost += state.Scale(StatId::Energy, std::fabs(effect.amount));
        }
    }
    if (energyCost > 0.0f && state.Get(StatId::Energy) < energyCost) return CareRefusal::TooTired;

    // One gauge with room is enough to accept. With a maximum of 100 and a scaled margin of 5, a
    // gauge at 94 has room and one at 95 does not. Effects that raise nothing leave fills false
    // and are not refused as full.
    bool fills = false;
    bool hasRoom = false;
    const float margin = _lookup ? _lookup->Config().actionFullMargin : 0.0f;
    for (const StatEffect& effect : effects) {
        if (effect.amount <= 0.0f || !Core::Stats::IsValid(effect.stat)) continue;
        fills = true;
        if (state.Get(effect.stat) < state.MaxFor(effect.stat) - state.Scale(effect.stat, margin)) hasRoom = true;
    }
    if (fills && !hasRoom) return CareRefusal::Full;
    return CareRefusal::None;
}

CareRefusal CreatureController::Evaluate(const CareAction* action) const {
    if (action == nullptr || !_state) return CareRefusal::Gone;
    // Tested before the general judgement, so a scolding without mischief gets this answer even
    // from an egg or a sleeping creature.
    if (action->requiresMischief && !_state->HasMischief()) return CareRefusal::NoMischief;
    const CareRefusal judged = Evaluate(action->effects);
    if (judged != CareRefusal::None && judged != CareRefusal::Full) return judged;
    // A scolding is never refused as full: what it raises is beside the point.
    if (judged == CareRefusal::Full && !action->requiresMischief) return judged;
    // A minimum of zero or less switches this condition off.
    if (action->requiredMinimum > 0.0f && Core::Stats::IsValid(action->requiredStat) &&
        _state->Get(action->requiredStat) < action->requiredMinimum) {
        return CareRefusal::NotInTheMood;
    }
    return CareRefusal::None;
}

CareRefusal CreatureController::Evaluate(const ShopItem* item) const {
    if (item == nullptr) return CareRefusal::Gone;
    const CareRefusal judged = Evaluate(item->effects);
    if (judged != CareRefusal::None) return judged;
    // The general judgement lets through effects that raise nothing; for an item that would mean
    // using it up for no gain, so it is refused as full.
    const bool raisesSomething = std::any_of(item->effects.begin(), item->effects.end(), [](const StatEffect& effect) {
        return effect.amount > 0.0f && Core::Stats::IsValid(effect.stat);
    });
    return raisesSomething ? CareRefusal::None : CareRefusal::Full;
}

float CreatureController::Obedience() const {
    const Core::Stats::CreatureConfig* balance = Balance();
    if (!_state || balance == nullptr) return 1.0f;
    const float atZero = balance->obedienceAtZeroWisdom;
    // A straight line from the configured odds at zero wisdom up to 1 at 100. With 0.4 at zero, a
    // wisdom of 50 gives 0.4 + 0.6 * 0.5 = 0.7.
    return atZero + (1.0f - atZero) * std::clamp(_state->Get(StatId::Wisdom) / 100.0f, 0.0f, 1.0f);
}

// Draws a new random number on each call that reaches the last line, so it is meant to be asked
// once per attempt and not to preview an outcome.
bool CreatureController::RollObedience(std::span<const StatEffect> effects) const {
    if (!_state || !_lookup) return true;
    for (const StatEffect& effect : effects) {
        if (effect.amount > 0.0f && Core::Stats::IsValid(effect.stat) &&
            _state->Get(effect.stat) <= _state->CriticalFor(effect.stat)) {
            return true;  // a creature in distress always accepts relief
        }
    }
    return Engine::Random::Value() < Obedience();
}

// Judges, rolls, applies, then announces. A refusal raises its event and leaves the state
// untouched; a null action returns false without an event.
bool CreatureController::TryApply(const CareAction* action) {
    if (action == nullptr) return false;
    const CareRefusal refusal = Evaluate(action);
    if (refusal != CareRefusal::None) {
        _actionRefused.Raise(*action, refusal);
        return false;
    }
    // Rolled after the judgement, so an impossible action is reported with its real reason and not
    // as disobedience.
    if (action->requiresObedience && !RollObedience(action->effects)) {
        _actionRefused.Raise(*action, CareRefusal::Disobeyed);
        return false;
    }
    ApplyEffects(action->effects, action->careScoreBonus);
    // Cleared before the events are raised, so listeners already see the mischief gone.
    if (action->requiresMischief) _state->ClearMischief();
    _actionApplied.Raise(*action);
    _changed.Raise();
    return true;
}

// Follows the path of TryApply without the obedience roll: an item that passes the judgement is
// accepted.
bool CreatureController::TryConsume(const ShopItem* item, float careScoreBonus) {
    if (item == nullptr) return false;
    const CareRefusal refusal = Evaluate(item);
    if (refusal != CareRefusal::None) {
        _itemRefused.Raise(*item, refusal);
        return false;
    }
    ApplyEffects(item->effects, careScoreBonus);
    // The relief is added to what is already there, so meals build up; other item categories leave
    // it alone.
    if (item->category == ItemCategory::Food) _state->SetRelief(_state->relief + Balance()->reliefPerMeal);
    _itemConsumed.Raise(*item);
    _changed.Raise();
    return true;
}

// Expects a state, which both callers have ensured through Evaluate.
void CreatureController::ApplyEffects(std::span<const StatEffect> effects, float careScoreBonus) {
    CreatureState& state = *_state;
    float changed = 0.0f;
    for (const StatEffect& effect : effects) {
        if (!Core::Stats::IsValid(effect.stat)) continue;
        const float before = state.Get(effect.stat);
        float delta = state.Scale(effect.stat, effect.amount);
        // The inherited factor works on gains alone: with 1.2, a gain of 10 becomes 12, while a
        // loss of 10 stays 10.
        if (effect.stat == StatId::Wisdom && delta > 0.0f) delta *= state.genetics.wisdom;
        state.Add(effect.stat, delta);
        // Measured on the gauge itself, so an amount the gauge did not take up does not count.
        // Absolute values keep a loss from cancelling a gain.
        changed += std::fabs(state.Get(effect.stat) - before);
    }
    // Given once for the whole care, however many gauges moved, and withheld when none did. The
    // action counter below goes up in both cases.
    if (changed > 0.0f) state.careScore += careScoreBonus;
    if (GameplayActions* counter = actions.Get()) counter->Count();
}

int CreatureController::RemainingRescues() const {
    const Core::Stats::CreatureConfig* balance = Balance();
    if (!_state || balance == nullptr) return 0;
    // Stays at zero if the config now allows fewer rescues than were used: 2 allowed and 3 used
    // gives 0, not -1.
    return std::max(0, balance->maxRescues - _state->rescuesUsed);
}

bool CreatureController::CanRescue() const {
    const Core::Stats::CreatureConfig* balance = Balance();
    if (!_state || balance == nullptr) return false;
    const bool inDanger = _state->status == LifeStatus::Critical || _state->status == LifeStatus::Gone;
    // Old age is not neglect: a rescue would only be undone by the next tick.
    return _state->stage != EvolutionStage::Egg && inDanger && !_state->diedOfOldAge &&
           balance->maxRescues - _state->rescuesUsed > 0;
}

// Brings the creature back from Critical or Gone and uses up one rescue. When CanRescue says no,
// nothing changes and no event is raised.
bool CreatureController::ApplyRescue() {
    if (!CanRescue()) return false;
    CreatureState& state = *_state;
    const auto& balance = _lookup->Config();
    state.status = LifeStatus::Alive;
    // The time already spent in the critical state is forgotten, so it does not weigh on the
    // rescued creature.
    state.hoursInCriticalState = 0.0f;
    state.Set(StatId::Health, balance.rescueHealthRestored);
    for (const StatId id : _lookup->TrackedStats()) {
        if (id == StatId::Health) continue;
        // Gauges are raised to a floor and not lowered: with a threshold of 20 and a lift of 1.5
        // the floor is 30, so 12 becomes 30 and 45 stays. Health is skipped because it was set
        // outright above.
        const float lifted = state.CriticalFor(id) * balance.rescueStatLift;
        if (state.Get(id) < lifted) state.Set(id, lifted);
    }
    state.rescuesUsed += 1;
    _changed.Raise();
    return true;
}

void CreatureController::Say(const std::string& message) {
    // An egg stays silent; without a state the message is still passed on.
    if (_state && _state->stage == EvolutionStage::Egg) return;
    _spoke.Raise(message);
}

}  // namespace Tovrelune::Gameplay
