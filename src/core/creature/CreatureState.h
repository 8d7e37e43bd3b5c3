// The whole persisted state of the one living creature, plus the gauge limits derived from its capacity.
#pragma once

#include "core/creature/BroodOutcome.h"
#include "core/creature/EggPedigree.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/Genetics.h"
#include "core/creature/Incubation.h"
#include "core/creature/LifeStatus.h"
#include "core/creature/Lineage.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"
#include "core/stats/StatId.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tovrelune::Core::Creature {

// Public fields are the save's keys, in declaration order. Nested records are held by value, so they
// are never missing: a loader that finds no key keeps the default record, and one that reads a short
// statValues array fills the first slots and leaves the others at 0. The derived limits are
// never saved; until ApplyLimits runs they read as ceiling 100, full 100, critical 0, unscaled.
// Get/Set and the limit queries expect one of the six gauges.
class CreatureState {
public:
    static constexpr std::size_t StatCount = Stats::StatCount;

    std::string speciesId = "default";  // the form it has become; "placeholder" on a game-made egg
    std::string nickname;
    std::array<float, StatCount> statValues{};  // indexed by StatId
    EvolutionStage stage = EvolutionStage::Egg;
    Lineage lineage = Lineage::Feu;
    EvolutionStage appearanceStage = EvolutionStage::Egg;  // differs from stage only when the look was frozen
    std::string appearanceFormId;                          // differs from speciesId only when frozen
    Genetics genetics;
    EggPedigree pedigree;
    Incubation incubation;
    BroodOutcome brood;
    bool diedOfOldAge = false;  // opens the renaissance
    LifeStatus status = LifeStatus::Alive;
    double ageHours = 0.0;              // since the egg's first second; never reset
    double stageHours = 0.0;            // in the current stage; the evolution table reads it
    float careScore = 0.0f;             // never below 0; decides the adult form
    float hoursInCriticalState = 0.0f;  // consecutive hours at zero health
    std::int32_t rescuesUsed = 0;
    float prestige = 0.0f;                // toward the next fill, 0..100
    float mischiefHoursRemaining = 0.0f;  // 0: nothing to scold
    std::int32_t mischiefKind = 0;        // 0..2
    float relief = 0.0f;                  // natural need 0..100
    bool asleep = false;
    std::int32_t sleepKind = 0;  // 0 nap (interruptible), 1 night
    float sleepHoursRemaining = 0.0f;
    float sleepEnergyRate = 0.0f;  // energy per hour of sleep, set at bedtime
    // When a night's sleep ends by the clock (round-trip UTC text), whatever hours an absence was
    // credited; empty for a nap and in saves made before it was kept.
    std::string nightWakeUtc;

    // A new egg: the defaults, the given lineage, the inherited genetics and pedigree (defaults when
    // null), start values written raw (needs other than Health times the inherited capacity), health 100.
    // The caller's controller then runs ApplyLimits.
    static CreatureState NewFromEgg(const Stats::CreatureConfig& config, std::string speciesId, Lineage lineage,
                                    const Genetics* inherited, const EggPedigree* blason);

    // Normalises the genetics, the appearance and the counts (rescues used, kinds, generations), derives
    // the limits from the lookup and the capacity,
    // and lowers any gauge above its new ceiling. Run after every load, creation and hatching.
    void ApplyLimits(const Stats::CreatureConfigLookup& lookup);

    float Get(Stats::StatId id) const { return statValues[Stats::Index(id)]; }
    // Stores the value clamped to 0..MaxFor(id) (a value that is not a number stores 0).
    void Set(Stats::StatId id, float value) {
        const float ceiling = MaxFor(id);
        statValues[Stats::Index(id)] = value > ceiling ? ceiling : (value > 0.0f ? value : 0.0f);
    }
    void Add(Stats::StatId id, float delta) { Set(id, Get(id) + delta); }

    float MaxFor(Stats::StatId id) const { return _maxValues[Stats::Index(id)]; }
    float FullFor(Stats::StatId id) const { return _fullValues[Stats::Index(id)]; }
    float CriticalFor(Stats::StatId id) const { return _criticalValues[Stats::Index(id)]; }
    // A balance value on the 100 scale brought to this creature's gauge: times capacity on a scaled gauge.
    float Scale(Stats::StatId id, float pointsOn100) const {
        return _scaled[Stats::Index(id)] ? pointsOn100 * genetics.capacity : pointsOn100;
    }

    // Clamps to 0..100.
    void SetRelief(float value);

    bool HasMischief() const { return mischiefHoursRemaining > 0.0f; }
    void ClearMischief() {
        mischiefHoursRemaining = 0.0f;
        mischiefKind = 0;
    }

    bool IsNapping() const { return asleep && sleepKind == 0; }
    bool IsNightSleep() const { return asleep && sleepKind == 1; }

    // The creature wears the look of its current form and stage again.
    void SyncAppearance() {
        appearanceFormId = speciesId;
        appearanceStage = stage;
    }

private:
    std::array<float, StatCount> _fullValues{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    std::array<float, StatCount> _maxValues{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    std::array<float, StatCount> _criticalValues{};
    std::array<bool, StatCount> _scaled{};
};

}  // namespace Tovrelune::Core::Creature
