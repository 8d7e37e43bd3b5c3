// Rich-text parsing in three passes: cut the markup into text and tag tokens, pair opening and
// closing tags with a stack (unpaired ones become text), then walk the tokens with a style stack.
#include "engine/ui/RichText.h"

#include "engine/render/ColorUtility.h"

#include <charconv>
#include <cstddef>
#include <vector>

namespace Engine::RichText {

namespace {

// Shows one "<" that starts no tag.
constexpr std::string_view LiteralAngle = "<lt>";

enum class TagKind { None = 0, Size = 1, Color = 2 };

// raw points into the markup given to Parse, so tokens must not outlive that string; Parse copies
// the characters into its runs.
struct Token {
    std::string_view raw;  // the characters as written
    TagKind kind = TagKind::None;
    bool closing = false;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    bool paired = false;  // a tag that takes effect (and is not shown)
};

// The character check comes first because from_chars would also take a minus sign, an exponent or
// "inf". "1.2.3" passes that check but is refused below, as parsing stops after "1.2"; "0" is
// refused for not being positive.
std::optional<float> ParseSize(std::string_view value) {
    if (value.empty()) return std::nullopt;
    for (const char c : value) {
        if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
    }
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f)) return std::nullopt;
    return size;
}

// A tag token starting at markup[0] == '<', or nullopt when it is not one of ours.
std::optional<Token> ReadTag(std::string_view markup) {
    // The first ">" ends the candidate. In "<b <size=20>" the attempt at the first "<" fails, and
    // the scan goes on to find the size tag at the second.
    const std::size_t close = markup.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view raw = markup.substr(0, close + 1);
    const std::string_view inside = markup.substr(1, close - 1);
    Token token;
    token.raw = raw;
    if (inside == "/size") {
        token.kind = TagKind::Size;
        token.closing = true;
        return token;
    }
    if (inside == "/color") {
        token.kind = TagKind::Color;
        token.closing = true;
        return token;
    }
    if (inside.starts_with("size=")) {
        const auto size = ParseSize(inside.substr(5));
        if (!size) return std::nullopt;
        token.kind = TagKind::Size;
        token.size = *size;
        return token;
    }
    if (inside.starts_with("color=")) {
        const auto color = ColorUtility::ParseHtmlColor(inside.substr(6));
        if (!color) return std::nullopt;
        token.kind = TagKind::Color;
        token.color = *color;
        return token;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    // Closes the plain text gathered since textStart. It must run before a tag or "<lt>" token is
    // added, or the tokens would be out of order.
    auto flushText = [&](std::size_t end) {
        if (end > textStart) tokens.push_back(Token{markup.substr(textStart, end - textStart)});
    };
    while (i < markup.size()) {
        if (markup.substr(i).starts_with(LiteralAngle)) {
            flushText(i);
            // The token is just the "<" of "<lt>", as text. The scan resumes after the whole mark,
            // so "<lt>size=20>" shows "<size=20>" and cannot turn into a tag.
            tokens.push_back(Token{markup.substr(i, 1)});
            i += LiteralAngle.size();
            textStart = i;
            continue;
        }
        if (markup[i] == '<') {
            if (auto tag = ReadTag(markup.substr(i))) {
                flushText(i);
                i += tag->raw.size();
                tokens.push_back(*tag);
                textStart = i;
                continue;
            }
        }
        // A "<" that starts no tag is stepped over like any other character and, as textStart
        // stays put, remains in the surrounding text.
        ++i;
    }
    flushText(markup.size());
    return tokens;
}

// Keeps the indices of open tags on a stack and marks both ends once a closing tag matches the
// innermost one. In "<size=20><color=#FF0000>a</size></color>" the color tags pair, but "</size>"
// meets the open color and the size tag is never closed. Both size tags show as text, and
// "a</size>" is red.
void Pair(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.kind == TagKind::None) continue;
        if (!token.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
            tokens[open.back()].paired = true;
            token.paired = true;
            open.pop_back();
        }
        // A closing tag that does not match the innermost open tag stays literal text.
    }
}

}  // namespace

std::vector<TextRun> Parse(std::string_view markup) {
    std::vector<Token> tokens = Tokenize(markup);
    Pair(tokens);

    std::vector<TextRun> runs;
    // The bottom entry means no style set. Pair marks only properly nested pairs, so each pop
    // below undoes an earlier push and back() always has an entry. Size and color have separate
    // stacks, so closing one leaves the other in force.
    std::vector<std::optional<float>> sizes{std::nullopt};
    std::vector<std::optional<glm::vec4>> colors{std::nullopt};
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        const std::optional<float> size = sizes.back();
        const std::optional<glm::vec4> color = colors.back();
        // Merging joins what Tokenize had to split: "a<lt>b" arrives as three tokens and leaves as
        // the single run "a<b".
        if (!runs.empty() && runs.back().size == size && runs.back().color == color) {
            runs.back().text.append(text);
        } else {
            runs.push_back(TextRun{std::string(text), size, color});
        }
    };
    for (const Token& token : tokens) {
        if (token.kind == TagKind::None || !token.paired) {
            emit(token.raw);
        } else if (token.kind == TagKind::Size) {
            if (token.closing) {
                sizes.pop_back();
            } else {
                sizes.push_back(token.size);
            }
        } else {
            if (token.closing) {
                colors.pop_back();
            } else {
                colors.push_back(token.color);
            }
        }
    }
    return runs;
}

// Replacing "<" alone is enough, since every tag starts with one. A typed "<lt>" becomes "<lt>lt>"
// and so shows as "<lt>" again. Escaping twice would show the marks themselves.
std::string Escape(std::string_view plain) {
    std::string markup;
    markup.reserve(plain.size());
    for (const char c : plain) {
        if (c == '<') {
            markup += LiteralAngle;
        } else {
            markup += c;
        }
    }
    return markup;
}

// Goes through Parse so that it agrees with what is drawn. The result is plain text and no longer
// markup: "<lt>" has become "<", so it needs Escape before going back into markup.
std::string StripTags(std::string_view markup) {
    std::string text;
    for (const TextRun& run : Parse(markup)) text += run.text;
    return text;
}

}  // namespace Engine::RichText
