// The JSON of a save: exact layout on writing; defaults, tolerance and refusals on reading.
#include "core/save/SaveJson.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tovrelune::Core::Save;

namespace {

// The refusal's message, or "" when the text was accepted.
std::string RefusalOf(const std::string& json) {
    // Only FormatError is turned into text. Another exception type escapes and fails the calling
    // test, so this also pins which exception Read throws for bad input.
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
    // Comparing the written texts checks every field Write emits at once, so a new saved field is
    // covered without touching this test.
    EXPECT_EQ(SaveJson::Write(empty), SaveJson::Write(SaveData{}));

    // The two raw strings join into one document. Unknown keys sit before, between and after known
    // ones, one with nested content, so skipping them must not disturb what follows.
    const SaveData data = SaveJson::Read(
        R"({"fromANewerVersion":{"nested":[1,2,{"x":null}]},"softCurrency":42,"inventoryIds":["pomme"],)"
        R"("inventoryCounts":[3],"alsoUnknown":null})");
    EXPECT_EQ(data.softCurrency, 42);
    EXPECT_EQ(data.inventoryIds, std::vector<std::string>{"pomme"});
    EXPECT_EQ(data.inventoryCounts, std::vector<std::int32_t>{3});
    EXPECT_EQ(data.wakeHour, 0);
    EXPECT_FALSE(data.tutorialDone);
}

TEST(SaveJson, WholeNumbersWrittenAsFloatsStillReadAsIntegers) {
    // A number counts as an integer when its value is whole, whatever its notation: 3.0 reads as
    // 3, while 2.5 is refused in the next test.
    EXPECT_EQ(SaveJson::Read(R"({"softCurrency":3.0,"wakeHour":7e0})").softCurrency, 3);
    EXPECT_EQ(SaveJson::Read(R"({"softCurrency":-0.0})").softCurrency, 0);
}

TEST(SaveJson, RefusesValuesOfTheWrongShapeNamingTheKey) {
    // Messages name the key, with an index for an array element, then the expected and found
    // types. A fractional number shows its value instead. The out-of-range cases exceed 32 bits,
    // and 18446744073709551615 also exceeds signed 64 bits, where a careless narrowing would yield
    // -1.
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
    // Covers empty, unclosed and trailing text, a lone UTF-8 lead byte, and a number too large for
    // a double. That last one is refused as invalid JSON, not as an out-of-range integer.
    for (const std::string& json : {std::string(""), std::string("{"), std::string(R"({"softCurrency":12)"),
                                   std::string(R"({"softCurrency":12}{})"), std::string("{\"rewardedDay\":\"\xC3\"}"),
                                   std::string(R"({"softCurrency":1e999})")}) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The rest of the message is left open, and accepted text, which gives "", fails.
        EXPECT_EQ(RefusalOf(json).rfind("JSON invalide (", 0), 0u) << json << " -> " << RefusalOf(json);
    }
}
