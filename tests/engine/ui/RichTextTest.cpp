// The interface's rich-text markup: exactly size and colour, nested, and every mistake shown as typed.
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::TextRun;
namespace RichText = Engine::RichText;

// With both options empty, no tag styles the run, so a layout falls back on its own font size and
// colour. Equality tells that apart from a tag that sets the same values.
TextRun Plain(std::string text) { return TextRun{std::move(text), std::nullopt, std::nullopt}; }
TextRun Sized(std::string text, float size, std::optional<glm::vec4> color = std::nullopt) {
    return TextRun{std::move(text), size, color};
}
TextRun Colored(std::string text, glm::vec4 color) { return TextRun{std::move(text), std::nullopt, color}; }

TEST(RichText, NestedSizeAndColourTagsStyleTheirText) {
    // The HUD's status line: a second line smaller and in translucent white.
    const auto runs = RichText::Parse("Pixou   ·   Bébé\n<size=22><color=#FFFFFFC0>12.3 h   ·   A faim</color></size>");
    // The line break stays in the unstyled run, and C0 in the alpha place is 192 of 255.
    const std::vector<TextRun> expected{
        Plain("Pixou   ·   Bébé\n"),
        Sized("12.3 h   ·   A faim", 22.0f, glm::vec4(1.0f, 1.0f, 1.0f, 192.0f / 255.0f)),
    };
    EXPECT_EQ(runs, expected);

    const auto mixed = RichText::Parse("a<color=#ff000080>b<size=10>c</size>d</color>e");
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 128.0f / 255.0f);
    // Styles add up: "c" takes its size from the inner tag and keeps the outer red, then "d" loses
    // the size but stays red until its own closing tag.
    const std::vector<TextRun> expectedMixed{Plain("a"), Colored("b", red), Sized("c", 10.0f, red), Colored("d", red),
                                             Plain("e")};
    EXPECT_EQ(mixed, expectedMixed);

    // Six digits leave the alpha at 1.
    EXPECT_EQ(RichText::Parse("<color=#00FF00>vert</color>"), std::vector<TextRun>{Colored("vert", {0, 1, 0, 1})});
}

TEST(RichText, BadOrUnclosedTagsAreShownLiterally) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // In the crossed row, </size> comes while the colour is the innermost open tag, so it is text;
    // </color> then pairs, and the size tag, left unclosed, is text as well.
    const Case cases[] = {
        {"<b>gras</b>", "<b>gras</b>"},                          // unknown tags
        {"<size=abc>x</size>", "<size=abc>x</size>"},            // bad size
        {"<size=0>x</size>", "<size=0>x</size>"},                // size must be positive
        {"<color=red>x</color>", "<color=red>x</color>"},        // names are not colours
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},  // five digits
        {"<size=20>jamais fermé", "<size=20>jamais fermé"},      // unclosed
        {"fermé</color> sans ouverture", "fermé</color> sans ouverture"},
        {"<size=2><color=#fff000>a</size></color>", "<size=2>a</size>"},  // crossed: the colour still pairs
        {"a < b > c", "a < b > c"},
        {"<<size=3>x</size>", "<x"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::StripTags(c.markup), c.shown) << c.markup;

    // The unclosed tag's text is unstyled, while a properly closed pair around it still applies.
    const auto runs = RichText::Parse("<size=20>a<color=#000000>b</color>");
    // The tag shown as typed and the "a" after it share a style, so they form one run, not two.
    const std::vector<TextRun> expected{Plain("<size=20>a"), Colored("b", {0, 0, 0, 1})};
    EXPECT_EQ(runs, expected);
}

TEST(RichText, EscapedTextShowsItsTagsLiterallyInsideMarkup) {
    // The name holds a valid pair, a doubled bracket and a lone size tag, each of which would
    // change the result if it reached the parser unescaped.
    const std::string name = "<color=#FF0000>Rouge</color> <<size=9> <lt>";
    const std::string markup = "<size=20>" + RichText::Escape(name) + "</size>";
    const std::vector<TextRun> expected{Sized(name, 20.0f)};
    EXPECT_EQ(RichText::Parse(markup), expected);
    EXPECT_EQ(RichText::StripTags(RichText::Escape("a < b")), "a < b");
}

TEST(Utf8, DecodesFrenchAndTypographicCharactersAndReplacesBadBytes) {
    EXPECT_EQ(Engine::Utf8::Decode("éèêàâôîïùçÇœŒ·•—«»−°ᵉ"), U"éèêàâôîïùçÇœŒ·•—«»−°ᵉ");
    EXPECT_EQ(Engine::Utf8::Decode("a\xC3"), U"a\uFFFD");                    // truncated
    // Each bad byte gives its own replacement character, so two bytes give two.
    EXPECT_EQ(Engine::Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
    EXPECT_EQ(Engine::Utf8::Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    std::string typed = "Noël";
    // The "l" is one byte but the "ë" after it is two, and both must go together or the string
    // ends in a broken sequence.
    Engine::Utf8::PopBack(typed);
    EXPECT_EQ(typed, "Noë");
    Engine::Utf8::PopBack(typed);
    EXPECT_EQ(typed, "No");
    EXPECT_EQ(Engine::Utf8::Encode(U"Œuf « ᵉ »"), "Œuf « ᵉ »");
}

}  // namespace
