// Evolution rules: which form comes next and when, collectible forms, and applying an evolution or a hatching.
#include "core/creature/CreatureSimulation.h"
#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tovrelune::Core::Creature;
using Tovrelune::Core::Stats::CreatureConfig;
using Tovrelune::Core::Stats::CreatureConfigLookup;
using Tovrelune::Core::Stats::StatDefinition;
using Tovrelune::Core::Stats::StatId;

namespace {

// displayName is left unset, so DisplayName() falls back to the form id unless a test fills it in.
EvolutionRule Rule(EvolutionStage stage, Lineage lineage, float hours, float care, float wisdom, std::string form,
                   bool collectible = false) {
    EvolutionRule rule;
    rule.stage = stage;
    rule.lineage = lineage;
    rule.minAgeHours = hours;
    rule.minCareScore = care;
    rule.minWisdom = wisdom;
    rule.resultFormId = std::move(form);
    rule.collectible = collectible;
    return rule;
}

// Gathers the return value and both output arguments of TryResolve, so that one call can be
// checked as a whole.
struct Resolution {
    bool due;
    EvolutionStage next;
    std::string form;
};

// The outputs start at Elder and "stale", values no test expects back. If TryResolve left them
// untouched when no rule applies, the checks for the current stage and an empty form would fail.
Resolution Resolve(const EvolutionTable& table, double hours, float care, float wisdom, EvolutionStage current,
                   Lineage lineage = Lineage::Feu) {
    Resolution result{false, EvolutionStage::Elder, "stale"};
    result.due = table.TryResolve(hours, care, wisdom, current, lineage, result.next, result.form);
    return result;
}

}  // namespace

// Among the rules whose age, care and wisdom minimums are all met, the one with the largest sum of
// care and wisdom minimums wins. Reordering the table can therefore change the result when sums
// are equal.
TEST(EvolutionTable, TheMostDemandingSatisfiedRuleWinsAndTiesGoToTheEarliest) {
    EvolutionTable table;
    table.rules = {Rule(EvolutionStage::Teen, Lineage::Feu, 10, 30, 0, "soigne"),
                   Rule(EvolutionStage::Teen, Lineage::Feu, 10, 10, 20, "savant"),
                   Rule(EvolutionStage::Teen, Lineage::Feu, 10, 0, 0, "commun"),
                   Rule(EvolutionStage::Teen, Lineage::Feu, 10, 50, 50, "parfait")};
    Resolution r = Resolve(table, 10, 30, 20, EvolutionStage::Child);
    EXPECT_TRUE(r.due);
    EXPECT_EQ(r.next, EvolutionStage::Teen);
    EXPECT_EQ(r.form, "soigne");  // 30 + 0 ties 10 + 20: the earlier rule wins

    // All four rules are satisfied now, and parfait wins with 50 + 50 = 100 against 30, 30 and 0.
    EXPECT_EQ(Resolve(table, 10, 50, 50, EvolutionStage::Child).form, "parfait");
    // 29.9 misses the care minimum of 30 and 19.9 the wisdom minimum of 20, which leaves only the
    // rule without demands.
    EXPECT_EQ(Resolve(table, 10, 29.9f, 19.9f, EvolutionStage::Child).form, "commun");
    r = Resolve(table, 9.99, 100, 100, EvolutionStage::Child);  // not long enough in the stage
    EXPECT_FALSE(r.due);
    EXPECT_EQ(r.next, EvolutionStage::Child);
    EXPECT_EQ(r.form, "");
}

// A Baby can only become a Child. The Child rule belongs to Glace and the Teen rule lies two
// stages ahead, so a Feu Baby gets no result even with high scores and no waiting time.
TEST(EvolutionTable, OtherLineagesAndLaterStagesNeverApply) {
    EvolutionTable table;
    table.rules = {Rule(EvolutionStage::Child, Lineage::Glace, 0, 0, 0, "givre"),
                   Rule(EvolutionStage::Teen, Lineage::Feu, 0, 0, 0, "flamme")};
    const Resolution r = Resolve(table, 100, 100, 100, EvolutionStage::Baby, Lineage::Feu);
    EXPECT_FALSE(r.due);
    EXPECT_EQ(r.next, EvolutionStage::Baby);
    EXPECT_EQ(r.form, "");
    EXPECT_EQ(Resolve(table, 100, 100, 100, EvolutionStage::Baby, Lineage::Glace).form, "givre");
}

// Of the Baby rules at 6 and 5 hours the shorter counts, whatever the lineage. The 2-hour rule
// leads to Child and is ignored. A stage without rules gives 0, as does an empty table.
TEST(EvolutionTable, HatchingTimeIsTheShortestBabyRuleOfAnyLineage) {
    EvolutionTable table;
    EXPECT_EQ(table.MinAgeFor(EvolutionStage::Baby), 0.0f);
    table.rules = {Rule(EvolutionStage::Baby, Lineage::Feu, 6, 0, 0, "braise"),
                   Rule(EvolutionStage::Child, Lineage::Feu, 2, 0, 0, "tison"),
                   Rule(EvolutionStage::Baby, Lineage::Glace, 5, 0, 0, "flocon")};
    EXPECT_EQ(table.MinAgeFor(EvolutionStage::Baby), 5.0f);
    EXPECT_EQ(table.MinAgeFor(EvolutionStage::Adult), 0.0f);
}

// A rule is listed when it is marked collectible and has a form id. tison lacks the mark and the
// Teen rule lacks a form, so two of the four remain.
TEST(EvolutionTable, CollectibleFormsAreTheListedRulesWithAFormInTableOrder) {
    EvolutionTable table;
    table.rules = {Rule(EvolutionStage::Baby, Lineage::Feu, 6, 0, 0, "braise", true),
                   Rule(EvolutionStage::Child, Lineage::Feu, 6, 0, 0, "tison", false),
                   Rule(EvolutionStage::Teen, Lineage::Glace, 6, 0, 0, "", true),
                   Rule(EvolutionStage::Adult, Lineage::Glace, 6, 0, 0, "banquise", true)};
    // Index 3 is banquise. Its own name replaces the form id in the list, while braise has none
    // and shows its id.
    table.rules[3].displayName = "Banquise";
    std::vector<std::string> names;
    for (const EvolutionRule& rule : table.CollectibleForms()) names.push_back(rule.DisplayName());
    EXPECT_EQ(names, (std::vector<std::string>{"braise", "Banquise"}));

    table.rules[1].collectible = true;  // walked afresh each time
    names.clear();
    for (const EvolutionRule& rule : table.CollectibleForms()) names.push_back(rule.resultFormId);
    EXPECT_EQ(names, (std::vector<std::string>{"braise", "tison", "banquise"}));
}

TEST(CreatureSimulation, OnlyAnAliveCreatureWithATableIsDueToEvolve) {
    EvolutionTable table;
    table.rules = {Rule(EvolutionStage::Baby, Lineage::Feu, 4, 0, 0, "braise")};
    CreatureState egg;
    // Exactly the 4 hours the rule asks for, since the minimum is inclusive.
    egg.stageHours = 4;
    EvolutionStage next = EvolutionStage::Elder;
    std::string form = "stale";

    EXPECT_TRUE(CreatureSimulation::IsEvolutionDue(&egg, &table, next, form));
    EXPECT_EQ(next, EvolutionStage::Baby);
    EXPECT_EQ(form, "braise");

    // The age condition still holds, so status alone blocks the evolution. The outputs are
    // overwritten too: next returns to the current stage and the form is emptied.
    egg.status = LifeStatus::Critical;
    EXPECT_FALSE(CreatureSimulation::IsEvolutionDue(&egg, &table, next, form));
    EXPECT_EQ(next, EvolutionStage::Egg);
    EXPECT_EQ(form, "");
    egg.status = LifeStatus::Alive;
    EXPECT_FALSE(CreatureSimulation::IsEvolutionDue(&egg, nullptr, next, form));
    // next already holds Egg from the earlier calls. Setting it to Elder again proves that the
    // call with a null creature writes Egg itself.
    next = EvolutionStage::Elder;
    EXPECT_FALSE(CreatureSimulation::IsEvolutionDue(nullptr, &table, next, form));
    EXPECT_EQ(next, EvolutionStage::Egg);
}

// Each test starts from a Feu egg with default genes, so capacity is 0.5 and needs are full at 50.
// ApplyLimits must run after NewFromEgg, which replaces the whole state.
class Hatching : public ::testing::Test {
protected:
    Hatching() {
        state = CreatureState::NewFromEgg(config, "placeholder", Lineage::Feu, nullptr, nullptr);
        state.ApplyLimits(lookup);
    }

    static StatDefinition Gauge(StatId id, float ceiling, bool need) {
        StatDefinition definition;
        definition.id = id;
        definition.maxValue = ceiling;
        definition.isNeed = need;
        return definition;
    }

    static CreatureConfig Config() {
        CreatureConfig config;
        config.stats = {Gauge(StatId::Satiety, 125, true),   Gauge(StatId::Hygiene, 100, true),
                        Gauge(StatId::Happiness, 100, true), Gauge(StatId::Energy, 100, true),
                        Gauge(StatId::Health, 100, false),   Gauge(StatId::Wisdom, 100, false)};
        // back() must remain Wisdom. Its start value is set to 0 because hatching does not fill
        // this gauge and the first test expects it to be 0 still.
        config.stats.back().startValue = 0;
        return config;
    }

    // Members are initialised in declaration order, so config has to stand before lookup, which is
    // built from it.
    const CreatureConfig config = Config();
    const CreatureConfigLookup lookup{config};
    CreatureState state;
};

// Everything the egg carried is set to a value that hatching must change or keep, so a skipped
// reset shows up.
TEST_F(Hatching, BroodingShapesTheHatchlingWhichWakesFull) {
    state.incubation.warmth = 1;
    // Both clocks read 6 hours, but only stageHours restarts at hatching; ageHours runs on.
    state.ageHours = 6;
    state.stageHours = 6;
    state.relief = 40;
    state.mischiefHoursRemaining = 2;
    state.mischiefKind = 1;
    state.Set(StatId::Satiety, 5);

    // The last argument asks to keep the old look, yet the appearance becomes Baby and braise,
    // because hatching overrides it.
    CreatureSimulation::ApplyEvolution(&state, &lookup, EvolutionStage::Baby, "braise", false);

    // The brooding effect is applied to the genes and recorded as vigor 1.0 before and 1.08 after.
    // The warmth survives in the brood record, since the incubation settings themselves are reset.
    EXPECT_TRUE(state.brood.recorded);
    EXPECT_FLOAT_EQ(state.brood.vigorBefore, 1.0f);
    EXPECT_FLOAT_EQ(state.brood.vigorAfter, 1.08f);
    EXPECT_EQ(state.brood.warmth, 1.0f);
    EXPECT_FLOAT_EQ(state.genetics.vigor, 1.08f);
    EXPECT_EQ(state.incubation.warmth, 0.0f);
    EXPECT_FALSE(state.incubation.confirmed);

    EXPECT_EQ(state.stage, EvolutionStage::Baby);
    EXPECT_EQ(state.speciesId, "braise");
    EXPECT_EQ(state.appearanceStage, EvolutionStage::Baby);  // a hatching always shows
    EXPECT_EQ(state.appearanceFormId, "braise");
    EXPECT_EQ(state.stageHours, 0.0);
    EXPECT_EQ(state.ageHours, 6.0);

    // These four gauges are filled to FullFor, not to their ceiling: Satiety, which was 5, becomes
    // 50 although 62.5 would be allowed.
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy})
        EXPECT_FLOAT_EQ(state.Get(id), state.FullFor(id)) << static_cast<int>(id);
    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 50.0f);
    EXPECT_EQ(state.Get(StatId::Health), 100.0f);
    EXPECT_EQ(state.Get(StatId::Wisdom), 0.0f);
    EXPECT_EQ(state.relief, 0.0f);
    EXPECT_FALSE(state.HasMischief());
    EXPECT_EQ(state.mischiefKind, 0);
    EXPECT_EQ(state.status, LifeStatus::Alive);
}

// Full humidity lifts capacity from 0.5 to 0.56. The limits have to be recomputed before the
// gauges are filled; otherwise Hygiene would stop at the old 50 instead of reaching 56.
TEST_F(Hatching, HumidBroodingRaisesTheCapacityThatSetsTheNewLimits) {
    state.incubation.humidity = 1;
    CreatureSimulation::ApplyEvolution(&state, &lookup, EvolutionStage::Baby, "", true);
    EXPECT_FLOAT_EQ(state.genetics.capacity, 0.56f);
    EXPECT_FLOAT_EQ(state.FullFor(StatId::Hygiene), 56.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), 56.0f);
    EXPECT_EQ(state.speciesId, "placeholder");  // an empty form keeps the species
}

TEST_F(Hatching, LaterEvolutionKeepsAFrozenLookUnlessAskedToChangeIt) {
    CreatureSimulation::ApplyEvolution(&state, &lookup, EvolutionStage::Baby, "braise", false);
    // Passing true moves the look to Child and tison, which is then the frozen look the next
    // evolution must keep.
    CreatureSimulation::ApplyEvolution(&state, &lookup, EvolutionStage::Child, "tison", true);
    // Well below the full 50, so a refill during a later evolution could not go unnoticed.
    state.Set(StatId::Satiety, 12);
    state.stageHours = 30;

    // Species and stage advance to flamme and Teen and the stage clock restarts, while the
    // appearance stays behind at Child.
    CreatureSimulation::ApplyEvolution(&state, &lookup, EvolutionStage::Teen, "flamme", false);
    EXPECT_EQ(state.stage, EvolutionStage::Teen);
    EXPECT_EQ(state.speciesId, "flamme");
    EXPECT_EQ(state.appearanceStage, EvolutionStage::Child);
    EXPECT_EQ(state.appearanceFormId, "tison");
    EXPECT_EQ(state.stageHours, 0.0);
    EXPECT_EQ(state.Get(StatId::Satiety), 12.0f);  // only a hatching fills the gauges

    // A null creature or a null lookup makes the call do nothing. The second call has a valid
    // creature, which must remain a Teen.
    CreatureSimulation::ApplyEvolution(nullptr, &lookup, EvolutionStage::Adult, "x", true);
    CreatureSimulation::ApplyEvolution(&state, nullptr, EvolutionStage::Adult, "x", true);
    EXPECT_EQ(state.stage, EvolutionStage::Teen);
}
