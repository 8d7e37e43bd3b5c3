// What a designer's mistake in an asset file does: a clear error naming the file, the field and the
// value, and the game going on with the built-in copy of that file.
#include "assets/AssetFolderFixture.h"

#include "gameplay/assets/AssetFolder.h"
#include "gameplay/assets/AssetLoader.h"
#include "gameplay/assets/ContentLoader.h"
#include "gameplay/assets/ContentReader.h"

#include "engine/platform/LogCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Stats::StatId;
using Json = nlohmann::json;

// Joins the text of the report's issues, one per line, to be streamed into failing assertions:
// when an expected error is missing, the output shows what the loader reported instead. An empty
// report gives an empty string.
std::string Describe(const AssetReport& report) {
    std::string text;
    for (const AssetIssue& issue : report.Issues()) text += issue.Text() + "\n";
    return text;
}

// Looks for the notice that a whole file was replaced by its built-in copy. The notice concerns no
// single field, so its field must be empty, and its problem text is compared in full: rewording it
// in the loader makes this return false for every file. The issue's level is not looked at.
bool FellBack(const AssetReport& report, const std::string& file) {
    for (const AssetIssue& issue : report.Issues()) {
        if (issue.file == file && issue.field.empty() && issue.problem == "contenu integre utilise a la place") {
            return true;
        }
    }
    return false;
}

// One mistake written into one asset file. The pointer and the field name the same spot in two
// notations, the JSON pointer used to edit the file and the path used in errors:
// "/stats/0/decayPerHour" is reported as "stats[0].decayPerHour". A new case must keep the two in
// step.
struct BadField {
    const char* file;
    const char* pointer;  // where the bad value is written
    Json value;
    const char* field;    // the path the error names
    const char* problem;  // a fragment of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadField. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadField& bad, std::ostream* out) { *out << bad.file << " " << bad.field; }

// Holds no state: each case builds its own folder copy and report in the test body, so one bad
// value cannot affect another case.
class AssetBadField : public ::testing::TestWithParam<BadField> {};

// Spoils one value in a fresh copy of the assets, loads the whole folder, then checks three things
// in turn: the error itself, the fallback for that file, and the size of the content that results.
TEST_P(AssetBadField, IsNamedWithItsValueAndTheBuiltInCopyIsUsed) {
    const BadField& bad = GetParam();
    TestSupport::AssetFolderCopy assets;
    assets.Set(bad.file, bad.pointer, bad.value);

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    // The lookup is by field path alone, so the file is checked separately below. The assertion
    // must be a fatal one because the pointer is dereferenced right after it.
    const AssetIssue* issue = report.ErrorAbout(bad.field);
    ASSERT_NE(issue, nullptr) << Describe(report);
    EXPECT_EQ(issue->file, bad.file);
    // The value is expected as JSON text, so a string keeps its quotes: the text Bonheur is
    // reported with quotes around it, while -1 is reported as -1.
    EXPECT_EQ(issue->value, bad.value.dump());
    EXPECT_NE(issue->problem.find(bad.problem), std::string::npos) << issue->problem;
    const std::string line = issue->Text();
    EXPECT_NE(line.find(bad.file), std::string::npos) << line;
    EXPECT_NE(line.find(bad.field), std::string::npos) << line;
    EXPECT_NE(line.find(bad.value.dump()), std::string::npos) << line;
    EXPECT_TRUE(FellBack(report, bad.file)) << Describe(report);

    // The game goes on with the whole shipped content.
    AssetReport builtInReport;
    // The expected sizes come from the built-in content instead of fixed numbers, so adding a
    // gauge or an item to the shipped assets does not break these cases. Only the sizes are
    // compared, not the values.
    const GameContent shipped = ContentLoader::BuiltIn(builtInReport);
    EXPECT_EQ(content.config->stats.size(), shipped.config->stats.size());
    EXPECT_EQ(content.evolutionTable->rules.size(), shipped.evolutionTable->rules.size());
    EXPECT_EQ(content.careActions.size(), shipped.careActions.size());
    EXPECT_EQ(content.shopItems.size(), shipped.shopItems.size());
    EXPECT_EQ(content.catalog->items.size(), shipped.catalog->items.size());
}

// The cases mix wrong types, numbers out of bounds, unknown names and ids that match no item. Some
// replace a whole element, as "/stats/1" does by putting a text where an object belongs. The value
// 3000000000 is above 2147483647, the largest signed 32-bit integer, and 1.5 is refused where a
// whole number is needed.
INSTANTIATE_TEST_SUITE_P(
    EveryAssetKind, AssetBadField,
    ::testing::Values(
        BadField{"CreatureConfig.json", "/stats/0/decayPerHour", -1, "stats[0].decayPerHour", "attendu >= 0"},
        BadField{"CreatureConfig.json", "/stats/1/maxValue", 90, "stats[1].maxValue", "attendu >= 100"},
        BadField{"CreatureConfig.json", "/stats/2/id", "Bonheur", "stats[2].id", "valeur inconnue"},
        BadField{"CreatureConfig.json", "/stats/3/startValue", "beaucoup", "stats[3].startValue", "nombre attendu"},
        BadField{"CreatureConfig.json", "/stats/4/criticalThreshold", 101, "stats[4].criticalThreshold", "0..100"},
        BadField{"CreatureConfig.json", "/stats/5/isNeed", "non", "stats[5].isNeed", "true ou false"},
        BadField{"CreatureConfig.json", "/stats/0/displayName", 3, "stats[0].displayName", "texte attendu"},
        BadField{"CreatureConfig.json", "/stats/1", "Hygiene", "stats[1]", "objet attendu"},
        BadField{"CreatureConfig.json", "/wakeHour", 25, "wakeHour", "0..24"},
        BadField{"CreatureConfig.json", "/napMinutes", 0.05, "napMinutes", ">= 0.1"},
        BadField{"CreatureConfig.json", "/coinsPerPrestigeFill", 1.5, "coinsPerPrestigeFill", "entier"},
        BadField{"CreatureConfig.json", "/maxRescues", 3000000000LL, "maxRescues", "trop grand"},
        BadField{"CreatureConfig.json", "/prestigeQualityExponent", 0.5, "prestigeQualityExponent", "1..4"},
        BadField{"CreatureConfig.json", "/obedienceAtZeroWisdom", 1.2, "obedienceAtZeroWisdom", "0..1"},
        BadField{"CreatureConfig.json", "/rescueStatLift", 0.9, "rescueStatLift", ">= 1"},
        BadField{"CreatureConfig.json", "/hoursBeforeDeath", 0, "hoursBeforeDeath", ">= 1"},
        BadField{"CreatureConfig.json", "/stats", Json::object(), "stats", "liste attendue"},
        BadField{"EvolutionTable.json", "/rules/0/minWisdom", 120, "rules[0].minWisdom", "0..100"},
        BadField{"EvolutionTable.json", "/rules/3/lineage", "Eau", "rules[3].lineage", "Feu, Glace"},
        BadField{"EvolutionTable.json", "/rules/2/stage", 9, "rules[2].stage", "valeur inconnue"},
        BadField{"EvolutionTable.json", "/rules/0/minAgeHours", -2, "rules[0].minAgeHours", ">= 0"},
        BadField{"EvolutionTable.json", "/rules/4/collectible", 1, "rules[4].collectible", "true ou false"},
        BadField{"actions/apprendre.json", "/requiredMinimum", 150, "requiredMinimum", "0..100"},
        BadField{"actions/laver.json", "/effects/0/stat", 7, "effects[0].stat", "valeur inconnue"},
        BadField{"actions/jouer.json", "/effects", "beaucoup", "effects", "liste attendue"},
        BadField{"actions/gronder.json", "/requiresMischief", "oui", "requiresMischief", "true ou false"},
        BadField{"items/croquettes.json", "/price", -2, "price", ">= 0"},
        BadField{"items/pomme.json", "/category", "Boisson", "category", "Food, Care, Toy"},
        BadField{"items/savon.json", "/effects/0/amount", "50", "effects[0].amount", "nombre attendu"},
        BadField{"ShopCatalog.json", "/starterCount", -1, "starterCount", ">= 0"},
        BadField{"ShopCatalog.json", "/items/1", "bonbon", "items[1]", "aucun objet"},
        BadField{"ShopCatalog.json", "/items/2", 4, "items[2]", "texte attendu"},
        BadField{"ShopCatalog.json", "/starterItem", "bonbon", "starterItem", "aucun objet"}),
    [](const ::testing::TestParamInfo<BadField>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must be unique within one instantiation. "stats[0].decayPerHour" in
        // CreatureConfig.json becomes CreatureConfig_json_stats_0__decayPerHour. A second case on
        // the same file and field would therefore clash here.
        std::string name = std::string(info.param.file) + "_" + info.param.field;
        // The cast matters because std::isalnum has undefined behaviour for a negative char other
        // than EOF.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Figures that would pay more coins than the game can count or show.
INSTANTIATE_TEST_SUITE_P(RunawayEconomy, AssetBadField,
                         ::testing::Values(BadField{"CreatureConfig.json", "/coinsPerPrestigeFill", 1000000,
                                                    "coinsPerPrestigeFill", "0..1000"},
                                           BadField{"CreatureConfig.json", "/prestigePerHour", 1e9, "prestigePerHour",
                                                    "0..10000"}),
                         [](const ::testing::TestParamInfo<BadField>& info) {
                             // The name is built as in the suite above. coinsPerPrestigeFill
                             // appears in both suites, and the instantiation prefix keeps the two
                             // tests apart. Here the value is a whole number, so it is the upper
                             // bound of 1000 that refuses it.
                             std::string name = std::string(info.param.file) + "_" + info.param.field;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The file is well-formed JSON whose only extreme is its depth, about 100,000 objects against a
// limit of 64. It must end in an ordinary error and a fallback, not in an exhausted stack.
TEST(AssetFile, ADeeplyNestedFileIsRefusedWithAClearLineAndTheBuiltInCopyIsUsed) {
    // Under an unknown key, whose warning used to print the whole value recursively.
    TestSupport::AssetFolderCopy assets;
    std::string nested;
    // Each turn opens one more object under the key "a". The same number of closing braces follows
    // the innermost 1, so the text stays balanced and cannot be refused as a plain syntax error.
    for (int i = 0; i < 100'000; ++i) nested += "{\"a\":";
    nested += "1" + std::string(100'000, '}');
    // Written as raw text, so the test itself does not have to build and serialize a JSON tree of
    // that depth, which would recurse just as deeply.
    assets.WriteText("CreatureConfig.json", "{\"surplus\":" + nested + "}");

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    // Takes the first error about the file. The fallback notice names the same file and is logged
    // as an error too, so the check on the message below relies on the refusal coming first in the
    // report.
    const AssetIssue* refusal = nullptr;
    for (const AssetIssue& issue : report.Issues()) {
        if (issue.file == "CreatureConfig.json" && issue.level == AssetIssue::Level::Error) {
            refusal = &issue;
            break;
        }
    }
    ASSERT_NE(refusal, nullptr) << Describe(report);
    EXPECT_EQ(refusal->problem, "JSON trop imbrique (plus de 64 niveaux)");
    EXPECT_TRUE(FellBack(report, "CreatureConfig.json"));
    // The file written above has no stats at all, so six gauges can only come from the built-in
    // copy.
    EXPECT_EQ(content.config->stats.size(), 6u);
}

// Puts four different failures in one folder and loads it once, which also shows that one unusable
// file does not keep the others from being judged and replaced.
TEST(AssetFile, MissingOrUnreadableFilesFallBackToTheBuiltInCopy) {
    TestSupport::AssetFolderCopy assets;
    assets.Remove("CreatureConfig.json");
    // Ends inside the list, so parsing itself fails. The catalog on the next line is valid JSON
    // but has a list as its root, which must give a different message.
    assets.WriteText("EvolutionTable.json", "{ \"rules\": [ ");
    assets.WriteText("ShopCatalog.json", "[1, 2]");
    assets.Remove("items");

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    // Gives the first error about a file, or an empty string if there is none. Searching an empty
    // string for a fragment yields npos, so a missing error fails the expectation instead of
    // ending the test.
    const auto problemOf = [&](const std::string& file) {
        for (const AssetIssue& issue : report.Issues()) {
            if (issue.file == file && issue.level == AssetIssue::Level::Error) return issue.problem;
        }
        return std::string();
    };
    EXPECT_NE(problemOf("CreatureConfig.json").find("fichier absent"), std::string::npos) << Describe(report);
    EXPECT_NE(problemOf("EvolutionTable.json").find("JSON illisible"), std::string::npos) << Describe(report);
    EXPECT_NE(problemOf("ShopCatalog.json").find("la racine doit etre un objet"), std::string::npos);
    // A missing folder is reported under its own name with the trailing slash, in the place where
    // other issues carry a file name.
    EXPECT_NE(problemOf("items/").find("dossier absent"), std::string::npos) << Describe(report);
    for (const char* file : {"CreatureConfig.json", "EvolutionTable.json", "ShopCatalog.json"}) {
        EXPECT_TRUE(FellBack(report, file)) << file;
    }
    // With the sources gone or broken, these figures describe the built-in content. A change in
    // the number of shipped gauges or items has to be carried over here.
    EXPECT_EQ(content.config->stats.size(), 6u);
    EXPECT_FALSE(content.evolutionTable->rules.empty());
    EXPECT_EQ(content.shopItems.size(), 10u);
    EXPECT_EQ(content.catalog->items.size(), 10u);
    EXPECT_NE(content.catalog->starterItem, nullptr);
}

// The catalog still lists the apple while its file is gone, so the error is attached to the
// catalog entry that refers to it. The item itself must still be found, both in the catalog and by
// id.
TEST(AssetFile, AnItemFileMissingFromItsFolderIsTakenFromTheBuiltInCopy) {
    TestSupport::AssetFolderCopy assets;
    assets.Remove("items/pomme.json");

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    // The entry's position is looked up in the catalog, so reordering the shop does not break the
    // test: an apple at index 2 gives the field "items[2]".
    const AssetIssue* issue = report.ErrorAbout("items[" + std::to_string([&] {
                                                    const Json ids = assets.ReadJson("ShopCatalog.json")["items"];
                                                    for (std::size_t i = 0; i < ids.size(); ++i) {
                                                        if (ids[i] == "pomme") return i;
                                                    }
                                                    // If the apple is no longer listed, this gives an
                                                    // index one past the end. No error is expected to
                                                    // carry such a field, so the assertion below should
                                                    // fail with the report printed.
                                                    return ids.size();
                                                }()) +
                                                "]");
    ASSERT_NE(issue, nullptr) << Describe(report);
    EXPECT_NE(issue->problem.find("copie integree"), std::string::npos) << issue->Text();
    ASSERT_NE(content.catalog->Find("pomme"), nullptr) << "the apples the player owns can still be eaten";
    EXPECT_NE(content.Item("pomme"), nullptr);
    AssetReport builtInReport;
    EXPECT_EQ(content.catalog->items.size(), ContentLoader::BuiltIn(builtInReport).catalog->items.size());
}

// Neither id has a built-in version to return to. The bad file therefore disappears, and the sound
// one is added to the ten shipped items, which makes eleven.
TEST(AssetFile, AFileOfItsOwnWithoutBuiltInCopyIsDroppedWhenBad) {
    TestSupport::AssetFolderCopy assets;
    assets.WriteText("items/bonbon.json", R"({"id": "bonbon", "price": "cher"})");
    // Leaves out the category and the effects on purpose: absent keys are no error, even in a file
    // that has no built-in copy.
    assets.WriteText("items/sirop.json", R"({"id": "sirop", "displayName": "Sirop", "price": 2})");

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    EXPECT_NE(report.ErrorAbout("price"), nullptr);
    EXPECT_EQ(content.Item("bonbon"), nullptr);
    ASSERT_NE(content.Item("sirop"), nullptr);  // a sound new file is taken as it is
    EXPECT_EQ(content.Item("sirop")->price, 2);
    EXPECT_EQ(content.shopItems.size(), 11u);
}

// A misspelt key must not cost the designer the rest of the file. Both files here get one unknown
// key each, at the root and inside a list element, and the report must hold two warnings and
// nothing else.
TEST(AssetFile, AnUnknownKeyIsWarnedAboutAndTheFileIsStillUsed) {
    TestSupport::AssetFolderCopy assets;
    assets.Set("items/croquettes.json", "/prix", 3);
    // A valid change beside the unknown key. The built-in price is 2, so reading 9 at the end
    // proves that the edited file was used and not its built-in copy.
    assets.Set("items/croquettes.json", "/price", 9);
    assets.Set("CreatureConfig.json", "/stats/0/decayPerHours", 2);

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    EXPECT_FALSE(report.HasErrors()) << Describe(report);
    ASSERT_EQ(report.Issues().size(), 2u) << Describe(report);
    // The issues are read by position, so the order is part of what is checked: the creature's
    // file is reported before the item files, although the item was edited first here.
    EXPECT_EQ(report.Issues()[0].Text(),
              "[Assets] CreatureConfig.json : stats[0].decayPerHours = 2 : champ inconnu, ignore.");
    EXPECT_EQ(report.Issues()[1].Text(), "[Assets] items/croquettes.json : prix = 3 : champ inconnu, ignore.");
    EXPECT_EQ(content.Item("croquettes")->price, 9);
}

// The error is raised on the second file and names the first, so both ends of the clash can be
// found from one line.
TEST(AssetFile, TwoItemsUnderOneIdWouldShareTheirStockSoTheSecondIsDropped) {
    TestSupport::AssetFolderCopy assets;
    Json copy = assets.ReadJson("items/pomme.json");
    copy["displayName"] = "Pomme bis";
    // The copy keeps the id and every other value and changes only the display name, so the id is
    // the sole reason for a refusal, and the name tells at the end which of the two was kept.
    assets.WriteJson("items/pommes.json", copy);

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    const AssetIssue* issue = report.ErrorAbout("id");
    ASSERT_NE(issue, nullptr) << Describe(report);
    EXPECT_EQ(issue->file, "items/pommes.json");
    EXPECT_NE(issue->problem.find("items/pomme.json"), std::string::npos);
    EXPECT_EQ(content.shopItems.size(), 10u);
    EXPECT_EQ(content.Item("pomme")->displayName, "Pomme");
}

// A missing gauge is not filled in alone: the file as a whole gives way to the built-in copy, even
// when its other gauges are sound.
TEST(AssetFile, ABalanceWithoutAllItsGaugesIsRefusedWholeAndTheBuiltInCopyIsUsed) {
    const auto withoutEnergy = [](Json config) {
        // Removes the fourth gauge by position. The case expects Energy to be the one reported, so
        // it depends on the order of the gauges in the shipped file. The configuration is received
        // by value, so the edit works on its own copy.
        config["stats"].erase(3);
        return config;
    };
    // Each edit receives the shipped JSON and returns what is written in its place. The empty
    // object lacks all the gauges, and the message is expected to name Satiety.
    const struct {
        const char* what;
        std::function<Json(Json)> edit;
        const char* problem;
    } cases[] = {
        {"an empty object", [](Json) { return Json::object(); }, "jauge Satiety absente"},
        {"no Energy", withoutEnergy, "jauge Energy absente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::AssetFolderCopy assets;
        assets.WriteJson("CreatureConfig.json", c.edit(assets.ReadJson("CreatureConfig.json")));

        AssetReport report;
        const GameContent content = ContentLoader::Load(assets.Folder(), report);

        const AssetIssue* issue = report.ErrorAbout("stats");
        // A fatal failure leaves the whole test, not just this turn of the loop, so the cases
        // after it would not run.
        ASSERT_NE(issue, nullptr) << Describe(report);
        EXPECT_NE(issue->problem.find(c.problem), std::string::npos) << issue->Text();
        EXPECT_TRUE(FellBack(report, "CreatureConfig.json"));
        const Tovrelune::Core::Stats::StatDefinition* energy = nullptr;
        // Must be fatal: the pointer starts out null and is dereferenced on the next line.
        ASSERT_TRUE(content.config->TryGet(StatId::Energy, energy));
        EXPECT_GT(energy->decayPerHour, 0.0f) << "the gauges still fall";
    }
}

// Each lineage needs a rule for its stages, or a creature would have nothing to become. A gap
// therefore refuses the table instead of leaving it partly usable.
TEST(AssetFile, AnEvolutionTableMissingAStageOfALineageIsRefusedWholeAndTheBuiltInCopyIsUsed) {
    // Builds an edit that removes the rules of one lineage at one stage. The returned lambda
    // outlives this call, so it captures the two pointers by copy; they point to string literals,
    // which last as long as the program.
    const auto without = [](const char* lineage, const char* stage) {
        return [=](Json table) {
            Json& rules = table["rules"];
            // Walks from the last rule to the first, since erasing one shifts those after it down
            // by one. Going forwards would skip the rule that follows an erased one. The index is
            // tested before it is decremented, so with five rules the body sees 4 down to 0.
            for (std::size_t i = rules.size(); i-- > 0;) {
                if (rules[i]["lineage"] == lineage && rules[i]["stage"] == stage) rules.erase(i);
            }
            return table;
        };
    };
    const struct {
        const char* what;
        std::function<Json(Json)> edit;
        const char* problem;
    } cases[] = {
        {"an empty object", [](Json) { return Json::object(); }, "lignee Feu au stade Baby"},
        {"no rules",
         [](Json) {
             // The inner braces start with a string and hold two elements, so the library builds
             // an object with an empty "rules" list, not a nested array.
             return Json{{"rules", Json::array()}};
         },
         "lignee Feu au stade Baby"},
        {"no Glace Teen", without("Glace", "Teen"), "lignee Glace au stade Teen"},
        {"no Feu Baby", without("Feu", "Baby"), "lignee Feu au stade Baby"},
    };
    AssetReport builtInReport;
    const GameContent shipped = ContentLoader::BuiltIn(builtInReport);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::AssetFolderCopy assets;
        assets.WriteJson("EvolutionTable.json", c.edit(assets.ReadJson("EvolutionTable.json")));

        AssetReport report;
        const GameContent content = ContentLoader::Load(assets.Folder(), report);

        // A rule that is absent has no index to report, so the error is expected on the list as a
        // whole.
        const AssetIssue* issue = report.ErrorAbout("rules");
        ASSERT_NE(issue, nullptr) << Describe(report);
        EXPECT_NE(issue->problem.find(c.problem), std::string::npos) << issue->Text();
        EXPECT_TRUE(FellBack(report, "EvolutionTable.json")) << Describe(report);
        EXPECT_EQ(content.evolutionTable->rules.size(), shipped.evolutionTable->rules.size()) << "eggs still hatch";
    }
}

TEST(AssetFile, AGaugeListedTwiceIsOnlyAWarning) {
    TestSupport::AssetFolderCopy assets;
    Json config = assets.ReadJson("CreatureConfig.json");
    // Appends a copy of the first gauge, Satiety, after the six shipped ones. Both entries stay in
    // the loaded list, hence the count of seven below, and the report holds a single warning.
    config["stats"].push_back(config["stats"][0]);
    assets.WriteJson("CreatureConfig.json", config);

    AssetReport report;
    const GameContent content = ContentLoader::Load(assets.Folder(), report);

    EXPECT_FALSE(report.HasErrors()) << Describe(report);
    ASSERT_EQ(report.Issues().size(), 1u) << Describe(report);
    EXPECT_NE(report.Issues()[0].Text().find("jauge Satiety definie 2 fois"), std::string::npos);
    EXPECT_EQ(content.config->stats.size(), 7u);
}

TEST(AssetFile, EnumerationsReadByNameOrNumber) {
    AssetReport report;
    CareAction action;
    ASSERT_TRUE(AssetLoader::Parse(
        "actions/test.json", R"({"requiredStat": 5, "effects": [{"stat": "Energy", "amount": -4.5}, {"stat": 0}]})",
        action, report, [](AssetFields& fields, CareAction& record) { ContentReader::Read(fields, record); }))
        << Describe(report);
    EXPECT_EQ(action.requiredStat, StatId::Wisdom);
    ASSERT_EQ(action.effects.size(), 2u);
    EXPECT_EQ(action.effects[0], (StatEffect{StatId::Energy, -4.5f}));
    EXPECT_EQ(action.effects[1], (StatEffect{StatId::Satiety, 0.0f}));
    EXPECT_EQ(action.displayName, "Nourrir");  // absent keys keep the record's defaults
}

// A text of 200 characters must come out below 70, ending in an ellipsis, so one oversized value
// cannot swamp the error line.
TEST(AssetFile, ALongValueIsShortenedInTheMessage) {
    const std::string shown = AssetFields::Shown(Json(std::string(200, 'x')));
    EXPECT_LT(shown.size(), 70u);
    EXPECT_TRUE(shown.ends_with("..."));
}

// Uses the loader without arguments, which takes its folder from AssetFolder and reports to the
// log. Two fields of one file are wrong, and both must be logged: reading goes on after the first
// refusal.
TEST(AssetFile, TheGameLogsEveryProblemOfItsAssetsFolder) {
    TestSupport::AssetFolderCopy assets;
    assets.Set("items/croquettes.json", "/price", -2);
    assets.Set("items/croquettes.json", "/category", "Boisson");
    AssetFolder::Set(assets.Folder());
    Engine::LogCapture log(false);

    const GameContent content = ContentLoader::Load();

    // The folder setting outlives this test's objects, so it is cleared as soon as the load is
    // done; otherwise later tests in the same process would be pointed at this copy.
    AssetFolder::Set({});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Assets] items/croquettes.json : price = -2 refuse ("));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[Assets] items/croquettes.json : category = \"Boisson\" refuse ("));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[Assets] items/croquettes.json : contenu integre utilise a la place."))
        << log.Dump();
    // The built-in price. The refused -2 must not reach the content, not even in part.
    EXPECT_EQ(content.Item("croquettes")->price, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Assets] Contenu charge depuis"));
}

}  // namespace
