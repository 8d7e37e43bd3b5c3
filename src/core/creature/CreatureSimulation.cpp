// The step rules of the creature's life: decay, health, care score, prestige, relief, mischief, age.
#include "core/creature/CreatureSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tovrelune::Core::Creature {

namespace {

using Stats::CreatureConfig;
using Stats::CreatureConfigLookup;
using Stats::StatId;

// Cuts long absences into quarter hours so thresholds are checked along the way: ten hours away
// make 40 steps, and a gauge turning critical is noticed within 15 minutes of simulated time.
constexpr double MaxStepHours = 0.25;
constexpr float PrestigePerFill = 100.0f;
constexpr float ReliefLimit = 100.0f;
constexpr int MischiefKinds = 3;
// Above this, taking 100 off a float no longer changes it: the fills are then counted in one go.
constexpr float PrestigeCountedInOneGo = 1.0e6f;

// What one run works on; built once per Advance so the steps read everything directly.
struct Run {
    // References only: a Run must not outlive the arguments of the Advance call that built it.
    CreatureState& state;
    const CreatureConfigLookup& lookup;
    const CreatureConfig& config;
    SimulationReport& report;
    Base::IRandomSource& random;
};

// Sets a gauge through its clamp and records the change actually made.
void SetAndRecord(Run& run, StatId id, float value) {
    // Reads the gauge back after Set, so the report holds the real change. With a limit of 100,
    // adding 10 to 95 records 5.
    const float before = run.state.Get(id);
    run.state.Set(id, value);
    run.report.Record(id, run.state.Get(id) - before);
}

// 0..1: the mean fill of the needs, or 0 as soon as one of them is critical.
float CareQuality(const Run& run) {
    float sum = 0.0f;
    int count = 0;
    for (const StatId id : run.lookup.TrackedStats()) {
        if (!run.lookup.IsNeed(id)) continue;
        const float value = run.state.Get(id);
        // A need exactly at its threshold is already critical, the same test StepOnce uses for
        // health.
        if (value <= run.state.CriticalFor(id)) return 0.0f;
        sum += std::clamp(value / run.state.FullFor(id), 0.0f, 1.0f);
        ++count;
    }
    // With no need tracked the quality is 0, which also avoids dividing by zero. Two needs at 80
    // and 40 out of 100 give 0.6.
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void CountPrestigeFills(Run& run) {
    float& prestige = run.state.prestige;
    // Written as a negation so that NaN leaves here too; infinity goes on to the bulk count below.
    if (!(prestige >= PrestigePerFill)) return;
    if (prestige < PrestigeCountedInOneGo) {
        // A prestige of 250 gives two fills and leaves 50 on the gauge.
        do {
            prestige -= PrestigePerFill;
            ++run.report.PrestigeFills;
        } while (prestige >= PrestigePerFill);
        return;
    }
    // A value this large comes from a broken file or balance; repeated subtraction would never end.
    const double fills = std::isfinite(prestige) ? std::floor(static_cast<double>(prestige) / PrestigePerFill)
                                                 : static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Added as doubles because the sum may exceed an int32; it is capped before the conversion
    // back.
    const double total = static_cast<double>(run.report.PrestigeFills) + fills;
    run.report.PrestigeFills =
        static_cast<std::int32_t>(std::min(total, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    // Keeps what the fills did not use: 1,000,050 gives 10,000 fills and leaves 50. The clamp
    // keeps the gauge under a full one despite rounding, and an infinite value restarts at 0.
    prestige = std::isfinite(prestige)
                   ? std::clamp(static_cast<float>(static_cast<double>(prestige) - fills * PrestigePerFill), 0.0f,
                                PrestigePerFill - 1.0f)
                   : 0.0f;
}

// Prestige grows with the care quality raised to the configured exponent: at quality 0.5 and
// exponent 2 it earns a quarter of the hourly rate. Fills are counted at once, so the gauge stays
// below 100 between steps.
void AddPrestige(Run& run, float hours) {
    if (run.config.prestigePerHour <= 0.0f) return;
    const float quality = CareQuality(run);
    if (quality <= 0.0f) return;
    run.state.prestige += run.config.prestigePerHour * std::pow(quality, run.config.prestigeQualityExponent) * hours;
    CountPrestigeFills(run);
}

void StepRelief(Run& run, float hours, bool awake) {
    const CreatureConfig& config = run.config;
    if (config.reliefPerHour <= 0.0f) return;
    const float relief = run.state.relief + config.reliefPerHour * (awake ? 1.0f : config.reliefSleepFactor) * hours;
    // The three ranges are spelled out on purpose of their effect on NaN: it matches none of them,
    // so the previous relief is kept.
    if (relief < 0.0f) {
        run.state.relief = 0.0f;
    } else if (relief < ReliefLimit) {
        run.state.relief = relief;
    } else if (relief >= ReliefLimit) {
        // It could not hold on any more.
        run.state.relief = 0.0f;
        // Goes through SetAndRecord so that the accident's hygiene cost appears in the report
        // along with ordinary decay.
        SetAndRecord(run, StatId::Hygiene,
                     run.state.Get(StatId::Hygiene) - run.state.Scale(StatId::Hygiene, config.reliefHygieneCost));
        run.report.ReliefHappened = true;
    }
}

void StepMischief(Run& run, float hours) {
    CreatureState& state = run.state;
    const CreatureConfig& config = run.config;
    if (state.mischiefHoursRemaining > 0.0f) {
        // One mischief at a time: the pending one must be scolded or forgotten first.
        state.mischiefHoursRemaining = std::max(0.0f, state.mischiefHoursRemaining - hours);
        // Returns even when the countdown has just reached 0, so a new mischief can start at the
        // next awake step at the earliest.
        return;
    }
    if (config.mischiefChancePerHour <= 0.0f) return;
    if (state.Get(StatId::Energy) < state.Scale(StatId::Energy, config.mischiefMinEnergy)) return;
    const float ceiling = state.Scale(StatId::Happiness, config.mischiefBoredomCeiling);
    // The next line divides by this ceiling.
    if (ceiling == 0.0f) return;
    // Rises from 0 at the ceiling to 1 at zero happiness: with a ceiling of 40 and happiness at
    // 10, boredom is 0.75.
    float boredom = (state.Get(StatId::Happiness) - ceiling) / (0.0f - ceiling);
    if (boredom <= 0.0f) return;
    boredom = std::min(boredom, 1.0f);

    // The hourly chance is scaled to the step: boredom 0.75, chance 0.2 and a quarter hour give
    // 0.0375. The draw comes after the other tests, so steps that cannot lead to mischief consume
    // no random number.
    if (!(run.random.Range(0.0f, 1.0f) < boredom * config.mischiefChancePerHour * hours)) return;
    state.mischiefHoursRemaining = config.mischiefDurationHours;
    // Holds the kind within 0..2 even if the random source returns an index outside that range.
    state.mischiefKind = std::clamp(run.random.Index(MischiefKinds), 0, MischiefKinds - 1);
    SetAndRecord(run, StatId::Hygiene,
                 state.Get(StatId::Hygiene) - state.Scale(StatId::Hygiene, config.mischiefHygieneCost));
    SetAndRecord(run, StatId::Happiness,
                 state.Get(StatId::Happiness) + state.Scale(StatId::Happiness, config.mischiefHappinessGain));
    run.report.MischiefStarted = true;
}

// Health, critical counting, care score and death stand still while the creature sleeps.
void StepAsleep(Run& run, float hours) {
    CreatureState& state = run.state;
    const CreatureConfig& config = run.config;
    SetAndRecord(run, StatId::Energy, state.Get(StatId::Energy) + state.sleepEnergyRate * hours);

    for (const StatId id : run.lookup.TrackedStats()) {
        // Energy was just raised above, and Health does not move during sleep.
        if (id == StatId::Energy || id == StatId::Health) continue;
        // Vigor divides the decay, so a vigor of 2 halves it; it must not be zero.
        const float decay = run.lookup.DecayPerHour(id) * config.sleepDecayFactor * hours / state.genetics.vigor;
        if (!(decay > 0.0f)) continue;
        const float value = state.Get(id);
        // The floor keeps a creature alive through the night; a gauge already under it is not raised.
        const float lowered = std::max(value - decay, state.Scale(id, config.sleepFloor));
        // With a floor of 20, a gauge at 20.5 losing 1 stops at 20. One already at 15 gives 20 as
        // well, which is not lower, so it is left alone.
        if (lowered < value) SetAndRecord(run, id, lowered);
    }

    AddPrestige(run, hours);
    StepRelief(run, hours, false);
    // A pending mischief keeps running out during sleep, but no new one is drawn.
    state.mischiefHoursRemaining = std::max(0.0f, state.mischiefHoursRemaining - hours);

    state.sleepHoursRemaining -= hours;
    // Whichever comes first ends the sleep: the planned hours or a full energy gauge, tested after
    // this step's gain.
    if (state.sleepHoursRemaining <= 0.0f || state.Get(StatId::Energy) >= state.FullFor(StatId::Energy)) {
        state.asleep = false;
        state.sleepHoursRemaining = 0.0f;
        state.sleepEnergyRate = 0.0f;
        run.report.WokeUp = true;
    }
}

// Advances one short step. Both ages grow in every state; then an egg, a sleeper and an awake
// creature each follow their own path, and the first two return before the health rules.
void StepOnce(Run& run, float hours) {
    CreatureState& state = run.state;
    const CreatureConfig& config = run.config;
    state.ageHours += hours;
    state.stageHours += hours;

    if (state.stage == EvolutionStage::Egg) {
        // An egg only waits for the player; it is lost when nobody comes back in time.
        if (state.stageHours >= config.eggLifespanHours) {
            state.status = LifeStatus::Gone;
            run.report.Died = true;
        }
        return;
    }
    if (state.asleep) {
        StepAsleep(run, hours);
        return;
    }

    int criticalNeeds = 0;
    for (const StatId id : run.lookup.TrackedStats()) {
        if (id == StatId::Health) continue;
        const float decay = run.lookup.DecayPerHour(id) * hours / state.genetics.vigor;
        if (decay > 0.0f) SetAndRecord(run, id, state.Get(id) - decay);
        // Tested after the need's own decay, so a need that falls to its threshold in this step
        // already costs health.
        if (run.lookup.IsNeed(id) && state.Get(id) <= state.CriticalFor(id)) ++criticalNeeds;
    }

    // Health is written with Set in either branch and recorded once further down, from this
    // starting value, so the report gets the clamped change.
    const float healthBefore = state.Get(StatId::Health);
    if (criticalNeeds == 0) {
        state.Set(StatId::Health, healthBefore + config.healthRecoveryPerHour * hours);
        state.careScore += config.careScoreGainPerHealthyHour * hours;
    } else {
        // The loss grows with the number of critical needs: two of them at 4 per hour cost 2 over
        // a quarter hour. The care score penalty below is the same for one or several.
        state.Set(StatId::Health,
                  healthBefore - static_cast<float>(criticalNeeds) * config.healthLossPerCriticalStatPerHour * hours);
        state.careScore -= config.careScorePenaltyPerCriticalHour * hours;
    }
    if (state.careScore < 0.0f) state.careScore = 0.0f;
    run.report.Record(StatId::Health, state.Get(StatId::Health) - healthBefore);

    // These run after the critical count, so hygiene lost to an accident or a mischief can only
    // weigh on health from the next step. Prestige comes first and is judged before those costs.
    AddPrestige(run, hours);
    StepRelief(run, hours, true);
    StepMischief(run, hours);

    if (state.Get(StatId::Health) > 0.0f) {
        if (state.status == LifeStatus::Critical) {
            state.status = LifeStatus::Alive;
            // Any health above 0 clears the count, so the hours before death must follow one
            // another without a recovery in between; sleep only pauses them.
            state.hoursInCriticalState = 0.0f;
        }
        return;
    }
    if (state.status == LifeStatus::Alive) {
        state.status = LifeStatus::Critical;
        run.report.WentCritical = true;
    }
    // The step that turns critical counts too: with a limit of 6 hours, death comes at the 24th
    // quarter hour.
    state.hoursInCriticalState += hours;
    if (state.hoursInCriticalState >= config.hoursBeforeDeath) {
        state.status = LifeStatus::Gone;
        run.report.Died = true;
    }
}

// Old age comes whatever the care: an adult grows old, then an adult or an elder dies.
void Age(Run& run) {
    CreatureState& state = run.state;
    const CreatureConfig& config = run.config;
    // Relies on the order of EvolutionStage: every stage before Adult must compare lower.
    if (state.status == LifeStatus::Gone || state.stage < EvolutionStage::Adult) return;
    if (state.stage == EvolutionStage::Adult && state.ageHours >= config.elderAgeHours) {
        state.stage = EvolutionStage::Elder;
        state.stageHours = 0.0;
        run.report.StageAfter = EvolutionStage::Elder;
        run.report.Evolved = true;
        run.report.GrewOld = true;
    }
    // Not an alternative to the block above: after a long absence an adult can become an elder and
    // die within the same call.
    if (state.ageHours >= config.maxAgeHours) {
        state.status = LifeStatus::Gone;
        state.diedOfOldAge = true;
        run.report.Died = true;
        run.report.DiedOfOldAge = true;
    }
}

// Every need full, health 100, out of danger, relief and mischief cleared.
void RestoreFull(CreatureState& state, const CreatureConfigLookup& lookup) {
    for (const StatId id : lookup.TrackedStats()) {
        if (lookup.IsNeed(id)) state.Set(id, state.FullFor(id));
    }
    state.Set(StatId::Health, 100.0f);
    state.hoursInCriticalState = 0.0f;
    state.status = LifeStatus::Alive;
    state.relief = 0.0f;
    state.ClearMischief();
}

}  // namespace

// Simulates the span in steps, then checks for an evolution, then for old age. The arguments are
// checked before anything is written, so a throw leaves both state and report untouched. The
// report is reset first and can be reused from call to call.
SimulationReport& CreatureSimulation::Advance(CreatureState* state, const CreatureConfigLookup* lookup,
                                              const EvolutionTable* evolutionTable,
                                              std::chrono::duration<double> elapsed, SimulationReport& into,
                                              Base::IRandomSource& random) {
    if (state == nullptr) throw std::invalid_argument("state");
    if (lookup == nullptr) throw std::invalid_argument("lookup");
    // An endless span would never finish stepping.
    if (!std::isfinite(elapsed.count())) throw std::invalid_argument("elapsed");

    into.Reset();
    into.SimulatedDuration = elapsed;
    into.StageBefore = state->stage;
    into.StageAfter = state->stage;
    // A dead creature or a zero or negative span changes nothing, and no evolution is looked for.
    if (state->status == LifeStatus::Gone || elapsed.count() <= 0.0) return into;

    Run run{*state, *lookup, lookup->Config(), into, random};
    double remaining = elapsed.count() / 3600.0;
    while (remaining > 0.0 && state->status != LifeStatus::Gone) {
        // Forty minutes become two steps of 0.25 hour and one of about 0.167.
        const auto step = static_cast<float>(std::min(MaxStepHours, remaining));
        // The conversion to float can round a tiny remainder to 0; subtracting it would then never
        // end the loop.
        if (!(step > 0.0f)) break;  // a remainder too small for a float step
        StepOnce(run, step);
        remaining -= step;
    }

    EvolutionStage next = EvolutionStage::Egg;
    // Only announced in the report; ApplyEvolution makes the change. It is checked before Age,
    // which may alter the stage or end the life, so it judges the creature as the steps left it.
    if (IsEvolutionDue(state, evolutionTable, next, into.NextFormId)) {
        into.EvolutionDue = true;
        into.NextStage = next;
    }
    Age(run);
    return into;
}

SimulationReport CreatureSimulation::Advance(CreatureState* state, const CreatureConfigLookup* lookup,
                                             const EvolutionTable* evolutionTable,
                                             std::chrono::duration<double> elapsed, Base::IRandomSource& random) {
    SimulationReport report;
    Advance(state, lookup, evolutionTable, elapsed, report, random);
    return report;
}

// Leaves `next` at the current stage and the form empty when it stops early. A creature in
// critical state does not evolve until it is Alive again.
bool CreatureSimulation::IsEvolutionDue(const CreatureState* state, const EvolutionTable* table, EvolutionStage& next,
                                        std::string& formId) {
    formId.clear();
    if (state == nullptr) {
        next = EvolutionStage::Egg;
        return false;
    }
    next = state->stage;
    if (table == nullptr || state->status != LifeStatus::Alive) return false;
    return table->TryResolve(state->stageHours, state->careScore, state->Get(StatId::Wisdom), state->stage,
                             state->lineage, next, formId);
}

void CreatureSimulation::ApplyEvolution(CreatureState* state, const CreatureConfigLookup* lookup, EvolutionStage next,
                                        const std::string& formId, bool changeAppearance) {
    if (state == nullptr || lookup == nullptr) return;
    // Remembered now because the stage is overwritten before the last two uses.
    const bool hatching = state->stage == EvolutionStage::Egg;
    if (hatching) {
        BroodOutcome outcome;
        // The order matters: copy the inherited traits, apply the brooding, then copy the result.
        // The incubation can be reset only after that.
        outcome.CaptureBefore(&state->incubation, &state->genetics);
        // The brooding counts whether or not the player confirmed it.
        state->genetics = state->incubation.ApplyTo(&state->genetics);
        outcome.CaptureAfter(&state->genetics);
        state->brood = outcome;
        state->incubation = Incubation{};
        state->ApplyLimits(*lookup);  // the new capacity sets the gauge limits
    }

    state->stage = next;
    // An empty form id means the species stays the same.
    if (!formId.empty()) state->speciesId = formId;
    state->stageHours = 0.0;
    // Comes after the species is set. Without hatching or changeAppearance, the new stage and
    // species take effect while the appearance is left as it was.
    if (hatching || changeAppearance) state->SyncAppearance();
    // Comes after ApplyLimits, so the needs are filled up to the limits set by the new capacity.
    if (hatching) RestoreFull(*state, *lookup);
}

}  // namespace Tovrelune::Core::Creature
