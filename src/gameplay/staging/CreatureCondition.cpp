// From gauges and status to the shares the creature's look blends.
#include "gameplay/staging/CreatureCondition.h"

#include "core/stats/StatId.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::Gameplay {

namespace {

using Core::Stats::StatId;

// 0 at or above `shows`, 1 at or below `full`, linear between: points out of 100.
float Share(const Core::Creature::CreatureState& state, StatId id, float shows, float full) {
    // Readings become points out of 100 whatever the stat's own scale; a scale of zero reads as
    // 100, so no need shows. With shows 30 and full 8, 19 points give 11 / 22 = 0.5. shows must be
    // greater than full.
    const float whole = state.Scale(id, 100.0f);
    const float points = whole > 0.0f ? state.Get(id) / whole * 100.0f : 100.0f;
    return std::clamp((shows - points) / (shows - full), 0.0f, 1.0f);
}

// Stops at the target instead of passing it, as long as step is not negative.
float Toward(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

}  // namespace

CreatureCondition CreatureCondition::Of(const Core::Creature::CreatureState* state) {
    CreatureCondition condition;
    if (state == nullptr || state->stage == Core::Creature::EvolutionStage::Egg) return condition;
    // Returns before the gauges are read, so low stats cannot add hunger or sickness to a gone
    // creature.
    if (state->status == Core::Creature::LifeStatus::Gone) {
        // Past every need: it only lies there.
        condition.gone = 1.0f;
        return condition;
    }
    condition.tired = Share(*state, StatId::Energy, 30.0f, 8.0f);
    condition.hungry = Share(*state, StatId::Satiety, 40.0f, 15.0f);
    condition.dirty = Share(*state, StatId::Hygiene, 45.0f, 15.0f);
    condition.sad = Share(*state, StatId::Happiness, 35.0f, 12.0f);
    condition.sick = Share(*state, StatId::Health, 45.0f, 15.0f);
    // Critical and asleep jump between 0 and 1 here; MoveToward is what can turn them into a
    // gradual change.
    condition.critical = state->status == Core::Creature::LifeStatus::Critical ? 1.0f : 0.0f;
    condition.asleep = state->asleep ? 1.0f : 0.0f;
    return condition;
}

// All shares move by the same step, so those with less far to go arrive first.
void CreatureCondition::MoveToward(const CreatureCondition& target, float step) {
    tired = Toward(tired, target.tired, step);
    hungry = Toward(hungry, target.hungry, step);
    dirty = Toward(dirty, target.dirty, step);
    sad = Toward(sad, target.sad, step);
    sick = Toward(sick, target.sick, step);
    critical = Toward(critical, target.critical, step);
    gone = Toward(gone, target.gone, step);
    asleep = Toward(asleep, target.asleep, step);
}

// Every share must be within the tolerance, limit included; one that is further off is enough to
// fail.
bool CreatureCondition::Near(const CreatureCondition& other, float tolerance) const {
    const auto near = [tolerance](float a, float b) { return std::abs(a - b) <= tolerance; };
    return near(tired, other.tired) && near(hungry, other.hungry) && near(dirty, other.dirty) && near(sad, other.sad) &&
           near(sick, other.sick) && near(critical, other.critical) && near(gone, other.gone) &&
           near(asleep, other.asleep);
}

// The strongest cause wins and causes do not add up: sick 0.3 with tired 0.8 gives 0.48. Tiredness
// alone reaches at most 0.6 and sadness 0.5.
float CreatureCondition::Weariness() const { return std::max({sick, critical, 0.6f * tired, 0.5f * sad}); }

}  // namespace Tovrelune::Gameplay
