// The JSON of a save: exact layout on writing; defaults, tolerance and refusals on reading.
#include "foundations/save/SaveJson.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace Tovrelune::Foundations::Save;

namespace {

// The refusal's message, or "" when the text was accepted.
std::string RefusalOf(const std::string& json) {
    // Other exception types are left to escape, so a reader that throws something else fails the
    // test instead of passing for a refusal.
    try {
        SaveJson::Read(json);
        return "";
    } catch (const SaveJson::FormatError& error) {
        return error.what();
    }
}

}  // namespace

TEST(SaveJson, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    const SaveData empty = SaveJson::Read("{}");
    // Comparing the written text covers the whole set of written fields at once, including ones
    // added later.
    EXPECT_EQ(SaveJson::Write(empty), SaveJson::Write(SaveData{}));

    // The unknown keys hold a nested record and a null, and sit on both sides of known keys, so
    // skipping them must not disturb what follows.
    const SaveData data =
        SaveJson::Read(R"({"fromANewerVersion":{"nested":[1,2,{"x":null}]},"softCurrency":42,"inventoryIds":["pomme"],)"
                       R"("inventoryCounts":[3],"alsoUnknown":null})");
    EXPECT_EQ(data.softCurrency, 42);
    EXPECT_EQ(data.inventoryIds, std::vector<std::string>{"pomme"});
    EXPECT_EQ(data.inventoryCounts, std::vector<std::int32_t>{3});
    EXPECT_EQ(data.wakeHour, 0);
    EXPECT_FALSE(data.tutorialDone);
    // A save written before the comfort settings existed: full volumes, ordinary text.
    EXPECT_EQ(data.musicVolume, 1.0f);
    EXPECT_EQ(data.effectsVolume, 1.0f);
    EXPECT_FALSE(data.largerText);
}

TEST(SaveJson, WholeNumbersWrittenAsFloatsStillReadAsIntegers) {
    // What counts is the value, not the spelling: 3.0 and 7e0 are whole and accepted, while 2.5 is
    // refused in the next test.
    EXPECT_EQ(SaveJson::Read(R"({"softCurrency":3.0,"wakeHour":7e0})").softCurrency, 3);
    EXPECT_EQ(SaveJson::Read(R"({"softCurrency":-0.0})").softCurrency, 0);
}

TEST(SaveJson, RefusesValuesOfTheWrongShapeNamingTheKey) {
    // The messages are compared in full, because they carry the path to the bad value: (racine)
    // for the document itself, the key for a field, and an index from zero for an array element.
    // The integers probe both ends of 32 bits, and 18446744073709551615 is the largest unsigned
    // 64-bit value, which must not wrap to -1 on its way to a signed type.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([])", "(racine) : objet attendu, trouve array"},
        {R"("save")", "(racine) : objet attendu, trouve string"},
        {R"({"softCurrency":"120"})", "softCurrency : entier attendu, trouve string"},
        {R"({"softCurrency":null})", "softCurrency : entier attendu, trouve null"},
        {R"({"softCurrency":2.5})", "softCurrency : entier attendu, trouve 2.5"},
        {R"({"softCurrency":3000000000})", "softCurrency : entier hors bornes"},
        {R"({"softCurrency":-3000000000})", "softCurrency : entier hors bornes"},
        {R"({"softCurrency":18446744073709551615})", "softCurrency : entier hors bornes"},
        {R"({"tutorialDone":1})", "tutorialDone : booleen attendu, trouve number"},
        {R"({"lastSeenUtc":20260101})", "lastSeenUtc : texte attendu, trouve number"},
        {R"({"inventoryIds":{"pomme":1}})", "inventoryIds : tableau attendu, trouve object"},
        {R"({"inventoryIds":"pomme"})", "inventoryIds : tableau attendu, trouve string"},
        {R"({"inventoryCounts":[1,"2"]})", "inventoryCounts[1] : entier attendu, trouve string"},
        {R"({"unlockedForms":[null]})", "unlockedForms[0] : texte attendu, trouve null"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.json), c.message) << c.json;
}

TEST(SaveJson, RefusesTextThatIsNotJson) {
    // Besides cut-off text, this covers a second document after the first, a string that ends
    // inside a UTF-8 character, and 1e999, which is valid grammar but too large for a double.
    for (const std::string& json : {std::string(""), std::string("{"), std::string(R"({"softCurrency":12)"),
                                    std::string(R"({"softCurrency":12}{})"), std::string("{\"rewardedDay\":\"\xC3\"}"),
                                    std::string(R"({"softCurrency":1e999})")}) {
        // Searching backwards from position 0 can match just at the start, so this tests the
        // prefix and leaves the parser's own wording free.
        EXPECT_EQ(RefusalOf(json).rfind("JSON invalide (", 0), 0u) << json << " -> " << RefusalOf(json);
    }
}

TEST(SaveJson, RefusesNestingBeyondItsDepthWithoutWalkingIt) {
    // The nesting hides under an unknown key, since ignored values have to be parsed too. At
    // 100,000 levels, a reader that recursed without a limit could exhaust the stack before it
    // refused.
    std::string deep = R"({"fromANewerVersion":)";
    for (int i = 0; i < 100'000; ++i) deep += "[";
    deep += std::string(100'000, ']') + "}";
    EXPECT_EQ(RefusalOf(deep), "JSON invalide (JSON trop imbrique (plus de 16 niveaux))");
    // The deepest record the game writes (a stored egg's genetics) is far inside the limit.
    EXPECT_EQ(RefusalOf(R"({"storedEggs":[{"genetics":{"hue":0.5}}],"fromANewerVersion":[[[[[[[[1]]]]]]]]})"), "");
}

namespace {

using namespace Tovrelune::Core::Creature;

// A game in its third generation: a named adult, a stored egg, an inventory and a few forms.
SaveData ThirdGeneration() {
    // Values differ from the defaults in many fields, so a dropped or swapped key changes the
    // text. Fields left alone, such as the brood's humidity, show that defaults are written out
    // too.
    SaveData data;
    data.lastSeenUtc = "2026-12-22T10:07:00.1234567Z";
    CreatureState state;
    state.speciesId = "braise-adulte";
    state.nickname = "Pépite";
    state.statValues = {62.5f, 0.1f, 33.56616f, 100.0f, 80.0f, 12.0f};
    state.stage = EvolutionStage::Adult;
    state.lineage = Lineage::Glace;
    state.appearanceStage = EvolutionStage::Teen;
    state.appearanceFormId = "braise-ado";
    state.genetics = {1.08f, 0.92f, 0.62f, 1.1f, 0.05f, 2};
    // Honours are flags that combine: this pair is written as the single number 5.
    state.pedigree = {EggHonour::Learned | EggHonour::Unfailing, 1};
    state.incubation = {0.25f, -0.2f, true};
    state.brood.recorded = true;
    state.brood.warmth = 0.25f;
    state.brood.capacityAfter = 0.56f;
    state.status = LifeStatus::Critical;
    state.ageHours = 101.25;
    // A third has no finite binary or decimal form, which makes it a good probe of the double's
    // full precision.
    state.stageHours = 1.0 / 3.0;
    state.careScore = 61.7f;
    state.hoursInCriticalState = 0.5f;
    state.rescuesUsed = 1;
    state.prestige = 99.9f;
    state.mischiefHoursRemaining = 1.5f;
    state.mischiefKind = 2;
    state.relief = 40.0f;
    state.asleep = true;
    state.sleepKind = 1;
    state.sleepHoursRemaining = 7.75f;
    // This literal has more digits than a float needs, so the text expected below is the shorter
    // 6.451613.
    state.sleepEnergyRate = 6.4516129f;
    state.nightWakeUtc = "2026-12-22T17:52:00.1234567Z";
    data.creature = state;
    data.softCurrency = 1250;
    data.rewardedWatchedToday = 3;
    data.rewardedDay = "2026-12-22";
    data.inventoryIds = {"pomme", "gateau"};
    data.inventoryCounts = {4, 1};
    data.starterGiven = true;
    data.wakeHour = 7;
    data.tutorialDone = true;
    data.pendingHatchSummary = true;
    data.unlockedForms = {"braise-bebe", "braise-ado"};
    // The egg's remaining genes stay at their defaults, which the expected text spells out as
    // wisdom 1, vigor 1, capacity 0.5, size 1 and hue 0.
    StoredEgg egg;
    egg.lineage = Lineage::Glace;
    egg.genetics.generation = 3;
    egg.pedigree = {EggHonour::Cherished, 2};
    egg.laidUtc = "2026-12-20T08:00:00.0000000Z";
    egg.motherName = "Flamme";
    egg.motherForm = "charbonneux";
    data.storedEggs = {egg};
    data.musicVolume = 0.4f;
    data.effectsVolume = 0.0f;
    data.largerText = true;
    data.lastSeenTrusted = false;
    data.lastSeenDeviceUtc = "2026-12-22T09:07:00.0000000Z";
    return data;
}

}  // namespace

// The text is pinned byte for byte: no spaces, enumerators as numbers (Adult is 4, Teen is 3), and
// whole floats without a decimal point, so 100.0f is 100. Reordering or renaming a field, or
// renumbering an enumerator, changes files that players already have and shows up here.
TEST(SaveJson, WritesEveryRecordCompactlyWithKeysInDeclarationOrder) {
    const std::string expected =
        R"({"version":1,"lastSeenUtc":"2026-12-22T10:07:00.1234567Z","creature":{"speciesId":"braise-adulte",)"
        R"("nickname":"Pépite","statValues":[62.5,0.1,33.56616,100,80,12],"stage":4,"lineage":1,)"
        R"("appearanceStage":3,"appearanceFormId":"braise-ado","genetics":{"wisdom":1.08,"vigor":0.92,)"
        R"("capacity":0.62,"size":1.1,"hue":0.05,"generation":2},"pedigree":{"honours":5,"generation":1},)"
        R"("incubation":{"warmth":0.25,"humidity":-0.2,"confirmed":true},"brood":{"recorded":true,)"
        R"("warmth":0.25,"humidity":0,"wisdomBefore":1,"vigorBefore":1,"capacityBefore":0.5,"sizeBefore":1,)"
        R"("wisdomAfter":1,"vigorAfter":1,"capacityAfter":0.56,"sizeAfter":1},"diedOfOldAge":false,"status":1,)"
        R"("ageHours":101.25,"stageHours":0.3333333333333333,"careScore":61.7,"hoursInCriticalState":0.5,)"
        R"("rescuesUsed":1,"prestige":99.9,"mischiefHoursRemaining":1.5,"mischiefKind":2,"relief":40,)"
        R"("asleep":true,"sleepKind":1,"sleepHoursRemaining":7.75,"sleepEnergyRate":6.451613,)"
        R"("nightWakeUtc":"2026-12-22T17:52:00.1234567Z"},)"
        R"("softCurrency":1250,"rewardedWatchedToday":3,"rewardedDay":"2026-12-22",)"
        R"("inventoryIds":["pomme","gateau"],"inventoryCounts":[4,1],"starterGiven":true,"wakeHour":7,)"
        R"("tutorialDone":true,"pendingHatchSummary":true,"unlockedForms":["braise-bebe","braise-ado"],)"
        R"("storedEggs":[{"lineage":1,"genetics":{"wisdom":1,"vigor":1,"capacity":0.5,"size":1,"hue":0,)"
        R"("generation":3},"pedigree":{"honours":2,"generation":2},"laidUtc":"2026-12-20T08:00:00.0000000Z",)"
        R"("motherName":"Flamme","motherForm":"charbonneux"}],)"
        R"("lineageChoicePending":false,"careReminder":true,"musicVolume":0.4,"effectsVolume":0,"largerText":true,)"
        R"("nextEggChoicePending":false,"lastSeenTrusted":false,"lastSeenDeviceUtc":"2026-12-22T09:07:00.0000000Z"})";
    EXPECT_EQ(SaveJson::Write(ThirdGeneration()), expected);
}

TEST(SaveJson, TheCareReminderIsOnInFilesWrittenBeforeItAndKeepsAChoiceOff) {
    // The key is absent from this text, so the value comes from the default, which has to stay
    // true for older files.
    EXPECT_TRUE(SaveJson::Read(R"({"version":1,"wakeHour":7,"lineageChoicePending":false})").careReminder);
    SaveData off;
    off.careReminder = false;
    // With a default of true, a false that was left out of the file would come back as true; the
    // choice must be written explicitly.
    EXPECT_FALSE(SaveJson::Read(SaveJson::Write(off)).careReminder);
}

// Files written before the game noted whether its time was trusted were always judged as trusted:
// they keep that, and their device stamp falls back on the last-seen time itself.
TEST(SaveJson, AStampFromBeforeTheTrustFlagReadsAsTrusted) {
    const SaveData old = SaveJson::Read(R"({"version":1,"lastSeenUtc":"2026-12-22T10:07:00.0000000Z"})");
    EXPECT_TRUE(old.lastSeenTrusted);
    EXPECT_EQ(old.lastSeenDeviceUtc, "");
    EXPECT_EQ(old.LastSeenDeviceUtc(), old.LastSeenUtc());
    SaveData untrusted;
    // The default is trusted, so false is the value that proves the flag is stored.
    untrusted.lastSeenTrusted = false;
    EXPECT_FALSE(SaveJson::Read(SaveJson::Write(untrusted)).lastSeenTrusted);
}

TEST(SaveJson, ReadsBackExactlyWhatItWrote) {
    const std::string written = SaveJson::Write(ThirdGeneration());
    const SaveData read = SaveJson::Read(written);
    // Equal text alone could hide a field that is lost in the same way both times, so single
    // values are also compared with the original below.
    EXPECT_EQ(SaveJson::Write(read), written);
    // Stops the test here if the creature is absent, because the lines below dereference it.
    ASSERT_TRUE(read.creature);
    EXPECT_EQ(read.creature->statValues, ThirdGeneration().creature->statValues);  // bit for bit
    EXPECT_EQ(read.creature->sleepEnergyRate, 6.4516129f);
    EXPECT_EQ(read.creature->stageHours, 1.0 / 3.0);
    EXPECT_EQ(read.creature->pedigree.honours, EggHonour::Learned | EggHonour::Unfailing);
    ASSERT_EQ(read.storedEggs.size(), 1u);
    EXPECT_EQ(read.storedEggs[0].pedigree.generation, 2);
    EXPECT_EQ(read.storedEggs[0].motherName, "Flamme");
    EXPECT_EQ(read.storedEggs[0].motherForm, "charbonneux");
}

TEST(SaveJson, FloatsAreWrittenInTheirShortestRoundTripForm) {
    // Any float, not only the friendly ones: the text is the float's shortest and reads back to it.
    std::mt19937 random(7);
    // The fixed seed above makes the sequence repeat from run to run, so a failing value can be
    // found again.
    std::uniform_real_distribution<float> gauge(0.0f, 200.0f);
    SaveData data;
    data.creature.emplace();
    for (int round = 0; round < 5000; ++round) {
        // Odd rounds take a value between 0 and 200 as it is. Even rounds divide it by a power of
        // two, for example by 2 to the 28th in round 28, to reach tiny numbers that are written
        // with an exponent.
        const float value = round % 2 ? gauge(random) : std::ldexp(gauge(random), -(round % 30));
        data.creature->careScore = value;
        const std::string json = SaveJson::Write(data);
        char shortest[32];
        // Without a format or precision, to_chars gives the shortest digits that read back to the
        // same float. It adds no terminating zero, so the string is built from the two pointers.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, value);
        // The key before and the comma after enclose the number; without the comma, 6.45 would
        // also be found in 6.451.
        ASSERT_NE(json.find("\"careScore\":" + std::string(shortest, end.ptr) + ","), std::string::npos)
            << std::string(shortest, end.ptr) << " in " << json;
        ASSERT_EQ(SaveJson::Read(json).creature->careScore, value);
    }
}

TEST(SaveJson, EveryFloatItWritesReadsBackIncludingTheExtremes) {
    using Limits = std::numeric_limits<float>;
    // The largest float is the delicate one: its shortest text, 3.4028235e+38, is slightly above
    // it when read as a double, so comparing that double with the float's maximum would refuse a
    // value the game wrote itself. Rounding to float first brings it back. The refusal further
    // down, 3.40282357e38, lies just past the midpoint where rounding leaves the float range.
    for (const float value : {Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min(),
                              -Limits::denorm_min(), std::nextafter(Limits::max(), 0.0f), 1e38f, -0.5f}) {
        SaveData data;
        data.creature.emplace();
        data.creature->prestige = value;
        // The same value goes through a nested record, so both levels are checked.
        data.creature->genetics.hue = value;
        const std::string written = SaveJson::Write(data);
        SaveData read;
        ASSERT_NO_THROW(read = SaveJson::Read(written)) << value << " in " << written;
        EXPECT_EQ(read.creature->prestige, value);
        EXPECT_EQ(read.creature->genetics.hue, value);
        EXPECT_EQ(SaveJson::Write(read), written);
    }
    // What would round beyond the largest float is still refused.
    EXPECT_THROW(SaveJson::Read(R"({"creature":{"prestige":3.40282357e38}})"), SaveJson::FormatError);
    // This number fits a double but not a float, and must not slip in as minus infinity.
    EXPECT_THROW(SaveJson::Read(R"({"creature":{"prestige":-1e39}})"), SaveJson::FormatError);
}

TEST(SaveJson, AMissingCreatureOrRecordKeepsItsDefaults) {
    EXPECT_FALSE(SaveJson::Read("{}").creature.has_value());
    // An absent creature leaves out its key altogether; a null there would be refused on reading,
    // as the wrong-shape cases show.
    EXPECT_EQ(SaveJson::Write(SaveData{}).find("creature"), std::string::npos) << "never written as null";

    // Defaults apply at each level here: in the creature, in its partly filled genetics, in the
    // brood record that is absent, and in an egg given as an empty object.
    const SaveData data = SaveJson::Read(
        R"({"creature":{"nickname":"Nova","statValues":[10,20],"genetics":{"capacity":0.8,"fromTheFuture":1},)"
        R"("unknownRecord":{"a":[null]}},"storedEggs":[{},{"lineage":1}]})");
    ASSERT_TRUE(data.creature);
    const CreatureState& state = *data.creature;
    EXPECT_EQ(state.nickname, "Nova");
    EXPECT_EQ(state.speciesId, "default");
    // A short array fills from the front and the remaining gauges read as 0. The extra parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(state.statValues, (std::array<float, 6>{10, 20, 0, 0, 0, 0}));
    EXPECT_EQ(state.genetics.capacity, 0.8f);
    EXPECT_EQ(state.genetics.wisdom, 1.0f);
    EXPECT_EQ(state.brood.capacityBefore, 0.5f);
    EXPECT_EQ(state.stage, EvolutionStage::Egg);
    // An empty object still counts as an egg, so positions in the list are kept.
    ASSERT_EQ(data.storedEggs.size(), 2u);
    EXPECT_EQ(data.storedEggs[0].lineage, Lineage::Feu);
    EXPECT_EQ(data.storedEggs[1].lineage, Lineage::Glace);
    EXPECT_EQ(data.storedEggs[1].genetics.capacity, 0.5f);
}

TEST(SaveJson, RefusesRecordsOfTheWrongShape) {
    // Paths must lead through records and arrays down to the value, as in
    // storedEggs[0].genetics.generation. Enumerators are checked by value as well as by type:
    // stage 6, status -1 and lineage 2 fall outside their ranges, and honours 8 is a bit beyond
    // the known flags. The 1e39 case is a valid double that the float field cannot hold.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"creature":null})", "creature : objet attendu, trouve null"},
        {R"({"creature":[]})", "creature : objet attendu, trouve array"},
        {R"({"creature":{"genetics":null}})", "creature.genetics : objet attendu, trouve null"},
        {R"({"creature":{"brood":[1]}})", "creature.brood : objet attendu, trouve array"},
        {R"({"creature":{"statValues":[1,null,3]}})", "creature.statValues[1] : nombre attendu, trouve null"},
        {R"({"creature":{"statValues":"62.5"}})", "creature.statValues : tableau attendu, trouve string"},
        {R"({"creature":{"ageHours":"12"}})", "creature.ageHours : nombre attendu, trouve string"},
        {R"({"creature":{"careScore":1e39}})", "creature.careScore : nombre hors bornes"},
        {R"({"creature":{"nickname":7}})", "creature.nickname : texte attendu, trouve number"},
        {R"({"creature":{"asleep":"true"}})", "creature.asleep : booleen attendu, trouve string"},
        {R"({"creature":{"stage":6}})", "creature.stage : valeur inconnue 6"},
        {R"({"creature":{"status":-1}})", "creature.status : valeur inconnue -1"},
        {R"({"creature":{"lineage":2}})", "creature.lineage : valeur inconnue 2"},
        {R"({"creature":{"pedigree":{"honours":8}}})", "creature.pedigree.honours : valeur inconnue 8"},
        {R"({"creature":{"incubation":{"warmth":{}}}})", "creature.incubation.warmth : nombre attendu, trouve object"},
        {R"({"storedEggs":{}})", "storedEggs : tableau attendu, trouve object"},
        {R"({"storedEggs":[{},null]})", "storedEggs[1] : objet attendu, trouve null"},
        {R"({"storedEggs":[{"genetics":{"generation":1.5}}]})",
         "storedEggs[0].genetics.generation : entier attendu, trouve 1.5"},
        {R"({"storedEggs":[{"laidUtc":null}]})", "storedEggs[0].laidUtc : texte attendu, trouve null"},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.json), c.message) << c.json;
}

TEST(SaveJson, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    SaveData data;
    data.creature.emplace();
    data.creature->nickname = "Pi\xC3";  // cut in the middle of a character
    const std::string json = SaveJson::Write(data);
    // The stray lead byte becomes U+FFFD, which is EF BF BD in UTF-8. Written as it was, it would
    // make the whole save unreadable, because the reader refuses broken UTF-8.
    EXPECT_NE(json.find("\"nickname\":\"Pi\xEF\xBF\xBD\""), std::string::npos) << json;
    EXPECT_EQ(SaveJson::Read(json).creature->nickname, "Pi\xEF\xBF\xBD");
}

TEST(SaveJson, NumbersJsonCannotHoldAreWrittenAsZero) {
    SaveData data;
    data.creature.emplace();
    // Negative zero could be written as -0; it is folded into plain 0 along with the values JSON
    // has no notation for.
    data.creature->careScore = -0.0f;
    data.creature->prestige = std::numeric_limits<float>::quiet_NaN();
    data.creature->relief = std::numeric_limits<float>::infinity();
    data.creature->ageHours = -std::numeric_limits<double>::infinity();
    const std::string json = SaveJson::Write(data);
    for (const char* key : {"careScore", "prestige", "relief", "ageHours"}) {
        // The comma right after the digit rules out longer numbers such as 0.5, and the colon
        // right before it rules out -0.
        EXPECT_NE(json.find("\"" + std::string(key) + "\":0,"), std::string::npos) << key << " in " << json;
    }
    // Once the odd values have become 0, another round of reading and writing changes nothing.
    EXPECT_EQ(SaveJson::Write(SaveJson::Read(json)), json);
}
