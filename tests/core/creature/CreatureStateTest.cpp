// The creature's persisted state: egg creation, derived limits from capacity, clamping before and after.
#include "core/creature/CreatureState.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Core::Creature;
using Tovrelune::Core::Stats::CreatureConfig;
using Tovrelune::Core::Stats::CreatureConfigLookup;
using Tovrelune::Core::Stats::StatDefinition;
using Tovrelune::Core::Stats::StatId;

namespace {

// The numbers describe a creature at full capacity. ApplyLimits scales them for needs, so a
// ceiling of 125 becomes 62.5 at capacity 0.5.
StatDefinition Gauge(StatId id, float start, float critical, float ceiling, bool need) {
    StatDefinition definition;
    definition.id = id;
    definition.startValue = start;
    definition.criticalThreshold = critical;
    definition.maxValue = ceiling;
    definition.isNeed = need;
    return definition;
}

// Satiety has to stay first, because the egg test overwrites stats[0]. Health carries the need
// flag here and still comes out unscaled below, so the flag alone does not decide scaling.
CreatureConfig SixGauges() {
    CreatureConfig config;
    config.stats = {Gauge(StatId::Satiety, 80, 20, 125, true),   Gauge(StatId::Hygiene, 90, 20, 100, true),
                    Gauge(StatId::Happiness, 70, 15, 100, true), Gauge(StatId::Energy, 100, 10, 100, true),
                    Gauge(StatId::Health, 60, 0, 100, true),     Gauge(StatId::Wisdom, 0, 0, 100, false)};
    return config;
}

}  // namespace

TEST(CreatureState, BeforeLimitsGaugesRunZeroToHundredUnscaled) {
    CreatureState state;
    state.Set(StatId::Satiety, 140);
    EXPECT_EQ(state.Get(StatId::Satiety), 100);
    state.Set(StatId::Satiety, -5);
    EXPECT_EQ(state.Get(StatId::Satiety), 0);
    // Energy begins at 0 in a default state, so two additions of 30 give 60.
    state.Add(StatId::Energy, 30);
    state.Add(StatId::Energy, 30);
    EXPECT_EQ(state.Get(StatId::Energy), 60);
    EXPECT_EQ(state.MaxFor(StatId::Satiety), 100);
    EXPECT_EQ(state.FullFor(StatId::Satiety), 100);
    EXPECT_EQ(state.CriticalFor(StatId::Satiety), 0);
    // Until ApplyLimits has run, capacity plays no part: 18 stays 18, although the default
    // capacity is already 0.5.
    EXPECT_EQ(state.Scale(StatId::Satiety, 18), 18);
}

TEST(CreatureState, LimitsFollowCapacityOnNeedsButNotOnHealthOrWisdom) {
    const CreatureConfig config = SixGauges();
    const CreatureConfigLookup lookup(config);
    CreatureState state;
    state.Set(StatId::Satiety, 100);
    // Writing to the array directly bypasses Set, which would have turned -4 into 0.
    state.statValues[static_cast<int>(StatId::Hygiene)] = -4;  // damaged file
    state.ApplyLimits(lookup);

    // Default capacity is 0.5, so Satiety is full at 100 x 0.5 = 50, tops out at 125 x 0.5 = 62.5
    // and turns critical at 20 x 0.5 = 10. The ceiling lies above full, which leaves room to
    // overfill.
    EXPECT_EQ(state.FullFor(StatId::Satiety), 50);
    EXPECT_EQ(state.MaxFor(StatId::Satiety), 62.5f);
    EXPECT_EQ(state.CriticalFor(StatId::Satiety), 10);
    EXPECT_EQ(state.Get(StatId::Satiety), 62.5f);  // lowered to the new ceiling
    EXPECT_EQ(state.Get(StatId::Hygiene), -4);     // a value below 0 is left alone
    EXPECT_EQ(state.Scale(StatId::Satiety, 18), 9);

    EXPECT_EQ(state.FullFor(StatId::Health), 100);
    EXPECT_EQ(state.MaxFor(StatId::Health), 100);
    EXPECT_EQ(state.Scale(StatId::Health, 18), 18);
    EXPECT_EQ(state.FullFor(StatId::Wisdom), 100);
    EXPECT_EQ(state.Scale(StatId::Wisdom, 18), 18);
}

TEST(CreatureState, LimitsRepairGeneticsAndAnEmptyAppearance) {
    const CreatureConfig config = SixGauges();
    const CreatureConfigLookup lookup(config);
    CreatureState state;
    state.speciesId = "braise";
    state.stage = EvolutionStage::Child;
    // Too much capacity for generation 0 falls back to 0.5; it is not trimmed to 0.75.
    state.genetics.capacity = 1.0f;  // generation 0 cannot hold more than 0.75
    state.ApplyLimits(lookup);
    EXPECT_EQ(state.genetics.capacity, 0.5f);
    EXPECT_EQ(state.appearanceFormId, "braise");
    EXPECT_EQ(state.appearanceStage, EvolutionStage::Child);

    // ApplyLimits fills the appearance only while its form is empty. The first call stored braise
    // and Child, so this second call must leave both alone even though species and stage have
    // moved on.
    state.speciesId = "flamme";  // a frozen look is kept
    state.stage = EvolutionStage::Teen;
    state.ApplyLimits(lookup);
    EXPECT_EQ(state.appearanceFormId, "braise");
    EXPECT_EQ(state.appearanceStage, EvolutionStage::Child);
}

TEST(CreatureState, NewEggWritesStartValuesScaledByInheritedCapacity) {
    CreatureConfig config = SixGauges();
    // NewFromEgg multiplies by the capacity as given: 120 x 0.8 = 96 and 90 x 0.8 = 72.
    // Normalising first would drop capacity to 0.5 and give 60 and 45.
    config.stats[0].startValue = 120;  // written raw, above the eventual ceiling
    Genetics inherited;
    inherited.capacity = 0.8f;  // not normalised yet, even for generation 0
    inherited.generation = 0;
    EggPedigree blason;
    // Differs from the inherited generation 0, so the assertion shows that the pedigree comes from
    // its own argument.
    blason.generation = 4;

    const CreatureState egg = CreatureState::NewFromEgg(config, "placeholder", Lineage::Glace, &inherited, &blason);
    EXPECT_EQ(egg.speciesId, "placeholder");
    EXPECT_EQ(egg.lineage, Lineage::Glace);
    EXPECT_EQ(egg.stage, EvolutionStage::Egg);
    EXPECT_EQ(egg.status, LifeStatus::Alive);
    EXPECT_EQ(egg.genetics.capacity, 0.8f);
    EXPECT_EQ(egg.pedigree.generation, 4);
    EXPECT_FLOAT_EQ(egg.Get(StatId::Satiety), 96);
    EXPECT_FLOAT_EQ(egg.Get(StatId::Hygiene), 72);
    EXPECT_FLOAT_EQ(egg.Get(StatId::Wisdom), 0);
    EXPECT_EQ(egg.Get(StatId::Health), 100);  // start value replaced, never scaled

    // Without genes or pedigree the egg takes the defaults, and Energy starts at 100 x 0.5 = 50.
    const CreatureState first = CreatureState::NewFromEgg(config, "placeholder", Lineage::Feu, nullptr, nullptr);
    EXPECT_EQ(first.genetics.capacity, 0.5f);
    EXPECT_EQ(first.genetics.generation, 0);
    EXPECT_EQ(first.pedigree.honours, EggHonour::None);
    EXPECT_FLOAT_EQ(first.Get(StatId::Energy), 50);
}

TEST(CreatureState, ReliefStaysWithinZeroAndHundred) {
    CreatureState state;
    // One value above the range, one below and one inside, which must be stored unrounded.
    const struct { float set, stored; } cases[] = {{140, 100}, {-3, 0}, {42.5f, 42.5f}};
    for (const auto& c : cases) {
        state.SetRelief(c.set);
        EXPECT_EQ(state.relief, c.stored) << c.set;
    }
}
