// The one JSON reader for outside text: depth refused before any recursion can happen.
#include "engine/serialization/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts all the opening signs before all the closing ones, so Nested(3) is "[[[]]]", three levels
// deep with nothing inside.
std::string Nested(int levels, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), close);
}

TEST(BoundedJson, ReadsUpToTheDepthAndRefusesOneLevelMore) {
    EXPECT_NO_THROW(Engine::BoundedJson::Parse(Nested(Engine::BoundedJson::MaxDepth)));
    try {
        Engine::BoundedJson::Parse(Nested(Engine::BoundedJson::MaxDepth + 1));
        FAIL() << "too deep a text was read";
    } catch (const Engine::BoundedJson::Error& error) {
        // The whole message is compared, so changing the limit or the wording means changing this
        // line too.
        EXPECT_STREQ(error.what(), "JSON trop imbrique (plus de 64 niveaux)");
    }
}

TEST(BoundedJson, AHundredThousandLevelsAreRefusedWithoutExhaustingTheStack) {
    // Objects and arrays alike: {"a":{"a":...}} and [[[...]]].
    std::string objects;
    // Each turn opens one more object as the value of the one before. The 1 is the innermost
    // value, and as many braces close the text.
    for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
    objects += "1" + std::string(100'000, '}');
    EXPECT_THROW(Engine::BoundedJson::Parse(objects), Engine::BoundedJson::Error);
    EXPECT_THROW(Engine::BoundedJson::Parse<nlohmann::ordered_json>(Nested(100'000)), Engine::BoundedJson::Error);
    // Unclosed, as a truncated hostile file would be.
    EXPECT_THROW(Engine::BoundedJson::Parse(std::string(100'000, '[')), Engine::BoundedJson::Error);
}

TEST(BoundedJson, BracketsInsideTextsAreNotNesting) {
    // The text value holds 500 opening and 500 closing brackets, 1000 characters, but only the
    // object counts as a level, within the limit of 2.
    const nlohmann::json value = Engine::BoundedJson::Parse("{\"t\":\"" + Nested(500) + "\"}", 2);
    EXPECT_EQ(value["t"].get<std::string>().size(), 1000u);
    // One object and two arrays make three levels, one more than allowed.
    EXPECT_THROW(Engine::BoundedJson::Parse("{\"t\":[[1]]}", 2), Engine::BoundedJson::Error);
}

TEST(BoundedJson, MalformedTextIsRefusedAsUnreadable) {
    try {
        Engine::BoundedJson::Parse("{\"a\": tru}");
        FAIL() << "malformed text was read";
    } catch (const Engine::BoundedJson::Error& error) {
        // rfind from position 0 can match only at the very start, so this checks the prefix and
        // leaves the detail after it free.
        EXPECT_EQ(std::string(error.what()).rfind("JSON illisible : ", 0), 0u) << error.what();
    }
}

}  // namespace
