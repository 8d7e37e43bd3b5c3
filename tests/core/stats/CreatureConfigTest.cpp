// The balance asset and its per-gauge index: lookups, fallbacks for missing gauges, duplicates, errors.
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Tovrelune::Core::Stats;

namespace {

// The default arguments describe an ordinary need, so a test spells out only the values it is
// about.
StatDefinition Gauge(StatId id, float decay, float critical = 20.0f, float ceiling = 100.0f, bool need = true) {
    StatDefinition definition;
    definition.id = id;
    definition.decayPerHour = decay;
    definition.criticalThreshold = critical;
    definition.maxValue = ceiling;
    definition.isNeed = need;
    return definition;
}

}  // namespace

TEST(CreatureConfig, FreshAssetCarriesTheDesignDefaults) {
    const CreatureConfig config;
    EXPECT_EQ(config.name, "CreatureConfig");
    EXPECT_TRUE(config.stats.empty());
    // Values are matched with the expected list purely by position. A field added, removed or
    // moved here needs the same change at the same place below, and a failure reports only the
    // index.
    const float defaults[] = {config.healthLossPerCriticalStatPerHour,
                              config.healthRecoveryPerHour,
                              config.hoursBeforeDeath,
                              config.eggLifespanHours,
                              config.elderAgeHours,
                              config.maxAgeHours,
                              config.sleepyEnergyThreshold,
                              config.nightStartHour,
                              config.wakeHour,
                              config.napMinutes,
                              config.sleepDecayFactor,
                              config.sleepFloor,
                              config.actionFullMargin,
                              config.prestigePerHour,
                              config.prestigeQualityExponent,
                              config.obedienceAtZeroWisdom,
                              config.mischiefChancePerHour,
                              config.mischiefBoredomCeiling,
                              config.mischiefMinEnergy,
                              config.mischiefDurationHours,
                              config.mischiefHygieneCost,
                              config.mischiefHappinessGain,
                              config.reliefPerHour,
                              config.reliefPerMeal,
                              config.reliefHygieneCost,
                              config.reliefSleepFactor,
                              config.rescueHealthRestored,
                              config.rescueStatLift,
                              config.careScoreGainPerHealthyHour,
                              config.careScorePenaltyPerCriticalHour};
    const float expected[] = {1,     2.5f,  40, 48, 120, 144, 50, 20, 6,  3,  0.3f,  10, 5,    100, 2,
                              0.55f, 0.22f, 65, 25, 6,   12,  6,  9,  22, 18, 0.25f, 45, 1.6f, 1,   2};
    // This has to stop the test on a mismatch, because the loop indexes both arrays with the
    // length of the second.
    ASSERT_EQ(std::size(defaults), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_FLOAT_EQ(defaults[i], expected[i]) << "field " << i;
    // These two are compared exactly, apart from the list above, which holds floats and allows a
    // small rounding difference.
    EXPECT_EQ(config.coinsPerPrestigeFill, 1);
    EXPECT_EQ(config.maxRescues, 2);

    const StatDefinition gauge;
    EXPECT_EQ(gauge.id, StatId::Satiety);
    EXPECT_EQ(gauge.displayName, "Faim");
    EXPECT_FLOAT_EQ(gauge.startValue, 80);
    EXPECT_FLOAT_EQ(gauge.decayPerHour, 6);
    EXPECT_FLOAT_EQ(gauge.criticalThreshold, 20);
    EXPECT_FLOAT_EQ(gauge.maxValue, 100);
    EXPECT_TRUE(gauge.isNeed);
}

TEST(CreatureConfig, MissingGaugeIsAnErrorForGetOnly) {
    CreatureConfig config;
    config.name = "Equilibre";
    config.stats = {Gauge(StatId::Satiety, 6)};
    // Starts on a real definition so that the null check below proves a miss clears the pointer,
    // instead of leaving an earlier result in place.
    const StatDefinition* found = &config.stats[0];
    EXPECT_FALSE(config.TryGet(StatId::Energy, found));
    EXPECT_EQ(found, nullptr);
    try {
        config.Get(StatId::Energy);
        // Reached only if Get returns normally. FAIL leaves the test at once, so the missing
        // exception is reported here.
        FAIL() << "Get should throw for a missing gauge";
    } catch (const std::out_of_range& error) {
        // The text carries both the gauge's name and the asset's own name, which is why the test
        // renames the config first.
        EXPECT_STREQ(error.what(), "Jauge Energy absente de Equilibre. Ajoute-la dans l'inspecteur.");
    }
}

TEST(CreatureConfigLookup, MissingGaugeFallsBackWithoutError) {
    CreatureConfig config;
    config.stats = {Gauge(StatId::Satiety, 6, 20, 125), Gauge(StatId::Health, 0, 0, 100, false)};
    const CreatureConfigLookup lookup(config);
    EXPECT_EQ(lookup.TrackedStats(), (std::vector<StatId>{StatId::Satiety, StatId::Health}));
    // An absent gauge gives a null definition, yet each query still has an answer: no decay, a
    // critical threshold of 0, a ceiling of 100, and counted as a need.
    EXPECT_EQ(lookup[StatId::Energy], nullptr);
    EXPECT_EQ(lookup.DecayPerHour(StatId::Energy), 0.0f);
    EXPECT_EQ(lookup.CriticalThreshold(StatId::Energy), 0.0f);
    EXPECT_EQ(lookup.MaxValue(StatId::Energy), 100.0f);
    EXPECT_TRUE(lookup.IsNeed(StatId::Energy));
    // 125 and the false below differ from the fallbacks, so these two checks prove that a listed
    // gauge answers from its own definition.
    EXPECT_EQ(lookup.MaxValue(StatId::Satiety), 125.0f);
    EXPECT_FALSE(lookup.IsNeed(StatId::Health));
    // The lookup refers to the caller's config and does not copy it. The config must therefore
    // outlive the lookup.
    EXPECT_EQ(&lookup.Config(), &config);
}

TEST(CreatureConfigLookup, DuplicateGaugeIsTrackedTwiceAndTheLastOneFillsTheSlot) {
    CreatureConfig config;
    config.stats = {Gauge(StatId::Satiety, 6), Gauge(StatId::Hygiene, 4), Gauge(StatId::Satiety, 9)};
    const CreatureConfigLookup lookup(config);
    // The tracked list keeps one entry per definition, in list order, so code walking it meets
    // Satiety twice.
    EXPECT_EQ(lookup.TrackedStats(), (std::vector<StatId>{StatId::Satiety, StatId::Hygiene, StatId::Satiety}));
    // The slot points into the config's own vector. Growing or reassigning that vector after the
    // lookup is built would leave such pointers dangling.
    EXPECT_EQ(lookup[StatId::Satiety], &config.stats[2]);
    EXPECT_EQ(lookup.DecayPerHour(StatId::Satiety), 9.0f);
    // The two access paths disagree on duplicates: the config returns the first match, with a
    // decay of 6, while the lookup answers from the last, with 9.
    EXPECT_EQ(&config.Get(StatId::Satiety), &config.stats[0]);
    const StatDefinition* found = nullptr;
    EXPECT_TRUE(config.TryGet(StatId::Satiety, found));
    EXPECT_EQ(found, &config.stats[0]);
}

TEST(CreatureConfigLookup, EmptyListAnswersEveryQueryWithItsFallback) {
    const CreatureConfig config;
    // Uses the pointer constructor, where the other lookup tests with a real config pass a
    // reference.
    const CreatureConfigLookup lookup(&config);
    EXPECT_TRUE(lookup.TrackedStats().empty());
    // Walks gauge numbers 0 to 5, the whole range that has a slot. A seventh gauge would need this
    // bound raised.
    for (int i = 0; i < 6; ++i) {
        const auto id = static_cast<StatId>(i);
        EXPECT_EQ(lookup.Item(id), nullptr);
        EXPECT_EQ(lookup.DecayPerHour(id), 0.0f);
        EXPECT_EQ(lookup.CriticalThreshold(id), 0.0f);
        EXPECT_EQ(lookup.MaxValue(id), 100.0f);
        EXPECT_TRUE(lookup.IsNeed(id));
    }
}

TEST(CreatureConfigLookup, GaugeNumberOutsideTheSixIsLeftOut) {
    CreatureConfig config;
    // The out-of-range entry comes first, so the test also shows that skipping it does not stop
    // the entries after it from being indexed.
    config.stats = {Gauge(static_cast<StatId>(9), 6), Gauge(StatId::Energy, 3)};
    const CreatureConfigLookup lookup(config);
    EXPECT_EQ(lookup.TrackedStats(), (std::vector<StatId>{StatId::Energy}));
    // Queries with an unknown number must be bounds-checked as well, since there is no slot 9 to
    // read; they get the same fallbacks as a missing gauge.
    EXPECT_EQ(lookup[static_cast<StatId>(9)], nullptr);
    EXPECT_EQ(lookup.DecayPerHour(static_cast<StatId>(9)), 0.0f);
}

TEST(CreatureConfigLookup, NullConfigIsAnErrorNamingTheParameter) {
    try {
        // The cast makes the argument a typed null pointer, so the pointer constructor is the one
        // under test.
        CreatureConfigLookup lookup(static_cast<const CreatureConfig*>(nullptr));
        FAIL() << "a null config should throw";
    } catch (const std::invalid_argument& error) {
        // The message is just the parameter's name, so callers can tell which argument was null.
        EXPECT_STREQ(error.what(), "config");
    }
}
