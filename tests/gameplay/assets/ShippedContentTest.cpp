// The content the game ships with: every file loads cleanly, is compiled in as it stands, and keeps
// the promises the game's design makes (one definition per gauge, a learning action, two lineages...).
#include "assets/AssetFolderFixture.h"

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"
#include "core/stats/StatId.h"
#include "gameplay/assets/AssetEnum.h"
#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/BuiltInAssets.h"
#include "gameplay/assets/ContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::EvolutionRule;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

// One issue per line, so that a failed check on an empty report shows what went wrong in the
// assets.
std::string Describe(const AssetReport& report) {
    std::string text;
    for (const AssetIssue& issue : report.Issues()) text += issue.Text() + "\n";
    return text;
}

// EXPECT is used because GoogleTest's ASSERT macros cannot return from a function with a result. A
// bad asset is therefore reported in the calling test, which still goes on with the content it
// receives.
GameContent LoadShipped() {
    AssetReport report;
    GameContent content = ContentLoader::Load(TOVRELUNE_SOURCE_ASSETS, report);
    EXPECT_TRUE(report.Empty()) << Describe(report);
    return content;
}

TEST(ShippedContent, EveryFileLoadsWithoutAnyProblem) {
    const GameContent content = LoadShipped();
    EXPECT_EQ(content.config->name, "CreatureConfig");
    EXPECT_EQ(content.config->stats.size(), 6u);
    EXPECT_FALSE(content.evolutionTable->rules.empty());
    EXPECT_EQ(content.careActions.size(), 5u);
    EXPECT_EQ(content.shopItems.size(), 10u);
    // The two counts must agree, so an item that is loaded but left out of the catalogue is
    // noticed.
    EXPECT_EQ(content.catalog->items.size(), content.shopItems.size());
    ASSERT_NE(content.catalog->starterItem, nullptr);
    EXPECT_GT(content.catalog->starterCount, 0);
}

TEST(ShippedContent, IsCompiledInExactlyAsShipped) {
    std::set<std::string> onDisk;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TOVRELUNE_SOURCE_ASSETS)) {
        if (entry.path().extension() == ".json") {
            // Paths are taken relative to the assets folder and written with forward slashes on
            // all platforms, the form in which they are compared with the compiled-in names.
            onDisk.insert(std::filesystem::relative(entry.path(), TOVRELUNE_SOURCE_ASSETS).generic_string());
        }
    }
    std::set<std::string> builtIn;
    for (const BuiltInAsset& asset : BuiltInAssets::All()) {
        builtIn.emplace(asset.file);
        // Comparing the text catches a compiled-in copy that lags behind its file on disk.
        EXPECT_EQ(asset.text, TestSupport::ReadWholeFile(std::filesystem::path(TOVRELUNE_SOURCE_ASSETS) / asset.file))
            << asset.file;
    }
    // Comparing the sets catches what the loop cannot: a file on disk that was not compiled in. A
    // name in one set and not in the other fails whichever side it is on.
    EXPECT_EQ(builtIn, onDisk);

    AssetReport report;
    const GameContent content = ContentLoader::BuiltIn(report);
    EXPECT_TRUE(report.Empty()) << Describe(report);
    EXPECT_EQ(content.shopItems.size(), 10u);
}

TEST(ShippedContent, IsFoundNextToTheBuildOutputs) {
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetFolder::Path() / "CreatureConfig.json")) << AssetFolder::Path();
    // The folder is state shared by the whole process, so the override set here has to be
    // withdrawn before the test ends.
    AssetFolder::Set("/elsewhere");
    EXPECT_EQ(AssetFolder::Path(), std::filesystem::path("/elsewhere"));
    // An empty path gives up the override: Path() must stop returning the folder set above, and
    // later tests in the same process are not sent there.
    AssetFolder::Set({});
    EXPECT_NE(AssetFolder::Path(), std::filesystem::path("/elsewhere"));
}

TEST(ShippedContent, BalanceKeepsTheDesignOfTheGauges) {
    const GameContent content = LoadShipped();
    const auto& config = *content.config;
    // The loop runs over the enum's values and not over the loaded definitions, so a gauge without
    // a definition is found (count 0) as well as one defined twice (count 2).
    for (const auto& entry : Tovrelune::Gameplay::AssetEnum<StatId>::Values) {
        const auto count = std::count_if(config.stats.begin(), config.stats.end(),
                                         [&](const auto& definition) { return definition.id == entry.value; });
        EXPECT_EQ(count, 1) << entry.name;
        const auto& definition = config.Get(entry.value);
        EXPECT_FALSE(definition.displayName.empty());
        // Satiety alone has room above 100, up to 125. Both numbers are exact in a float, so
        // comparing for equality is sound.
        EXPECT_EQ(definition.maxValue, entry.value == StatId::Satiety ? 125.0f : 100.0f) << entry.name;
        // Every need can be kept above distress: it starts above its critical value.
        if (definition.isNeed) {
            EXPECT_GT(definition.startValue, definition.criticalThreshold) << entry.name;
        }
    }
    EXPECT_FALSE(config.Get(StatId::Wisdom).isNeed);
    EXPECT_EQ(config.Get(StatId::Wisdom).startValue, 0.0f);
    EXPECT_EQ(config.Get(StatId::Health).decayPerHour, 0.0f);
    // Needs fall over hours, not minutes: a full first-generation gauge (50 points) lasts a morning at least.
    for (const auto& definition : config.stats) {
        // Health is left out because its decay is zero, as checked above: it has no number of
        // hours after which it runs empty.
        if (definition.isNeed && definition.id != StatId::Health) {
            // Eight hours for 50 points allows a decay of at most 6.25 per hour. A need losing 5
            // per hour lasts 10 hours and passes; one losing 7 lasts about 7.1 hours and fails.
            EXPECT_GE(50.0f / definition.decayPerHour, 8.0f) << Tovrelune::Core::Stats::ToString(definition.id);
        }
    }
    EXPECT_GE(config.wakeHour, 6.0f);
    EXPECT_LE(config.wakeHour, 8.0f);
}

TEST(ShippedContent, CareActionsCoverWhatTheTutorialPromises) {
    const GameContent content = LoadShipped();
    // An action counts as raising a gauge when at least one of its effects names that gauge with
    // an amount above zero; a cost or a zero effect does not count.
    const auto raises = [](const CareAction& action, StatId stat) {
        return std::any_of(action.effects.begin(), action.effects.end(),
                           [&](const StatEffect& effect) { return effect.stat == stat && effect.amount > 0; });
    };
    for (const char* name : {"laver", "jouer", "apprendre", "gronder", "ranger"}) {
        // Stopping here on a missing action is what allows the lines below to dereference Action()
        // without a check of their own.
        ASSERT_NE(content.Action(name), nullptr) << name;
    }
    EXPECT_TRUE(raises(*content.Action("laver"), StatId::Hygiene));
    EXPECT_TRUE(raises(*content.Action("jouer"), StatId::Happiness));
    const CareAction& learn = *content.Action("apprendre");
    EXPECT_TRUE(raises(learn, StatId::Wisdom));
    EXPECT_EQ(learn.requiredStat, StatId::Happiness);
    EXPECT_GT(learn.requiredMinimum, 0.0f);
    // The requirement reads the raw gauge: a creature of the smallest capacity (0.35) must still be able to learn.
    EXPECT_LT(learn.requiredMinimum, 35.0f * 0.9f);
    EXPECT_TRUE(content.Action("gronder")->requiresMischief);
    EXPECT_TRUE(content.Action("ranger")->requiresObedience);
    // Feeding and playing are never subject to obedience.
    for (const auto& action : content.careActions) {
        // What an action does decides here, not its name: a new action that raises Satiety or
        // Happiness falls under the rule as well.
        if (raises(*action, StatId::Satiety) || raises(*action, StatId::Happiness)) {
            EXPECT_FALSE(action->requiresObedience) << action->name;
        }
    }
}

TEST(ShippedContent, ShopOffersEveryKindOfItemAtPricesTheIncomeAffords) {
    const GameContent content = LoadShipped();
    std::set<ItemCategory> kinds;
    std::set<std::string> ids;
    for (const auto& item : content.catalog->items) {
        ASSERT_NE(item, nullptr);
        kinds.insert(item->category);
        // insert() reports false in its second member when the id is already in the set, so a
        // duplicate is named on the spot.
        EXPECT_TRUE(ids.insert(item->Id()).second) << item->Id();
        EXPECT_FALSE(item->displayName.empty()) << item->Id();
        EXPECT_FALSE(item->eatenLine.empty()) << item->Id();
        EXPECT_FALSE(item->effects.empty()) << item->Id();
        // About one coin per hour of good care: nothing costs more than a day of it.
        EXPECT_GE(item->price, 1) << item->Id();
        EXPECT_LE(item->price, 12) << item->Id();
    }
    // Equality of the sets works both ways: it fails when one of the three kinds has no item, and
    // also when an item of some other category appears.
    EXPECT_EQ(kinds, (std::set<ItemCategory>{ItemCategory::Food, ItemCategory::Care, ItemCategory::Toy}));
    EXPECT_EQ(content.catalog->starterItem->category, ItemCategory::Food);
    // This compares addresses, not contents: the starter must be the very object the catalogue
    // finds under its id, and a separate item with equal fields would fail.
    EXPECT_EQ(content.catalog->Find(content.catalog->starterItem->Id()), content.catalog->starterItem.get());
}

TEST(ShippedContent, EachLineageGrowsThroughEveryStageToSeveralCollectibleAdults) {
    const GameContent content = LoadShipped();
    const auto& table = *content.evolutionTable;
    EXPECT_GT(table.MinAgeFor(EvolutionStage::Baby), 0.0f);
    EXPECT_LE(table.MinAgeFor(EvolutionStage::Baby), 1.0f);  // the first session sees the hatching

    std::set<std::string> formIds;
    // Two lineages by four stages make eight combinations, and each needs rules of its own. The
    // Egg stage is not among them, since a creature starts there instead of growing into it.
    for (const Lineage lineage : {Lineage::Feu, Lineage::Glace}) {
        for (const EvolutionStage stage :
             {EvolutionStage::Baby, EvolutionStage::Child, EvolutionStage::Teen, EvolutionStage::Adult}) {
            std::vector<const EvolutionRule*> rules;
            for (const auto& rule : table.rules) {
                if (rule.lineage == lineage && rule.stage == stage) rules.push_back(&rule);
            }
            ASSERT_FALSE(rules.empty());
            // A creature is never stuck: some rule of every stage asks for no care and no wisdom.
            EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const EvolutionRule* rule) {
                // Both minimums must be zero on the same rule. One rule without a care minimum and
                // another without a wisdom minimum would still leave a neglected, untaught
                // creature with nowhere to go. The exact comparison is meant, as any positive
                // minimum could shut a creature out.
                return rule->minCareScore == 0.0f && rule->minWisdom == 0.0f;
            }));
            // From Child on, at least one rule must ask for care, so that care can change the
            // result. Baby is exempt.
            if (stage != EvolutionStage::Baby) {
                EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](auto* rule) { return rule->minCareScore > 0; }));
            }
            // Wisdom has to matter later than care: a rule asking for it is required for Teen and
            // Adult only.
            if (stage == EvolutionStage::Teen || stage == EvolutionStage::Adult) {
                EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](auto* rule) { return rule->minWisdom > 0; }));
            }
        }
        int collectibleAdults = 0;
        for (const auto& rule : table.CollectibleForms()) {
            // CollectibleForms() spans both lineages, so the other one is skipped here and counted
            // in its own pass.
            if (rule.lineage != lineage) continue;
            EXPECT_EQ(rule.stage, EvolutionStage::Adult) << rule.resultFormId;
            EXPECT_FALSE(rule.displayName.empty()) << rule.resultFormId;
            EXPECT_FALSE(rule.hint.empty()) << rule.resultFormId;
            ++collectibleAdults;
        }
        // The minimum holds for each lineage separately, so the whole table has at least eight
        // collectible adults, and a surplus in one lineage cannot make up for a lack in the other.
        EXPECT_GE(collectibleAdults, 4);
    }
    for (const auto& rule : table.rules) {
        EXPECT_FALSE(rule.resultFormId.empty());
        // The set outlives both lineage passes and this loop covers the whole table, so an id may
        // not be reused between stages or between lineages either.
        EXPECT_TRUE(formIds.insert(rule.resultFormId).second) << rule.resultFormId;
    }
    // Egg, childhood, youth and adulthood fit in a life: an adult has time before growing old.
    const float toAdult = table.MinAgeFor(EvolutionStage::Baby) + table.MinAgeFor(EvolutionStage::Child) +
                          table.MinAgeFor(EvolutionStage::Teen) + table.MinAgeFor(EvolutionStage::Adult);
    // The sum is the earliest age at which a creature can be adult, and 24 hours must remain after
    // it. With an elder age of 120 hours, for example, the four stages together would have to stay
    // under 96.
    EXPECT_LT(toAdult, content.config->elderAgeHours - 24.0f);
}

// Player texts follow French typography: a narrow no-break space before ! ? ;, a no-break space
// before :, typographic apostrophes and ellipses.
TEST(ShippedContent, PlayerTextsUseFrenchTypography) {
    const GameContent content = LoadShipped();
    std::vector<std::string> texts;
    for (const auto& definition : content.config->stats) texts.push_back(definition.displayName);
    for (const auto& rule : content.evolutionTable->rules) {
        texts.push_back(rule.displayName);
        texts.push_back(rule.hint);
    }
    for (const auto& action : content.careActions) {
        // An empty text passes the checks below, so a refusal line that an action leaves blank is
        // not reported here.
        for (const auto* text : {&action->displayName, &action->refusalWhenFull, &action->refusalWhenTired,
                                 &action->refusalWhenUnwilling, &action->refusalWhenNothing}) {
            texts.push_back(*text);
        }
    }
    for (const auto& item : content.shopItems) {
        texts.push_back(item->displayName);
        texts.push_back(item->eatenLine);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find('\''), std::string::npos) << text;
        EXPECT_EQ(text.find("..."), std::string::npos) << text;
        for (const char mark : {'!', '?', ';', ':'}) {
            // Each occurrence of the mark is examined, not just the first: the search resumes one
            // byte further on until nothing is found.
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
                const std::string before = text.substr(0, at);
                // Both spaces take several bytes in UTF-8, so the end of the preceding text is
                // compared as a string and not as one char. A mark that opens a text has nothing
                // before it and fails.
                const bool narrow = before.ends_with("\u202F");
                const bool wide = before.ends_with("\u00A0");
                // The colon accepts the wide space only, the other three marks the narrow one
                // only. An ordinary space fails for all four, and so does a mark directly after
                // another: in "?!" the second has no space of its own.
                EXPECT_TRUE(mark == ':' ? wide : narrow) << text;
            }
        }
    }
}

}  // namespace
