// Greedy line filling over styled characters, then alignment of each line and of the block.
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace Engine::TextLayout {

namespace {

// A character with its run's style already resolved, so line breaking and placement can work on
// one flat list and ignore run boundaries.
struct StyledChar {
    char32_t codePoint;
    float size;
    glm::vec4 color;
};

std::vector<StyledChar> Flatten(const Font& font, const std::vector<TextRun>& runs, float baseSize,
                                glm::vec4 baseColor) {
    std::vector<StyledChar> chars;
    for (const TextRun& run : runs) {
        const float size = run.size.value_or(baseSize);
        glm::vec4 color = baseColor;
        if (run.color) {
            color = *run.color;
            // A tag's alpha is scaled by the base alpha so that fading the label fades tagged text
            // too: 0.5 under a base of 0.5 gives 0.25.
            color.a *= baseColor.a;
        }
        std::size_t offset = 0;
        while (offset < run.text.size()) {
            const char32_t c = Utf8::Next(run.text, offset);
            // Dropping the carriage return makes "\r\n" count as one line break.
            if (c == U'\r') continue;
            // Kept as it is, without asking the font, because BreakLines finds paragraphs by it.
            if (c == U'\n') {
                chars.push_back({c, size, color});
                continue;
            }
            const char32_t drawn = font.Resolve(c);
            // A character the font resolves to 0 is left out entirely and takes no width.
            if (drawn != 0) chars.push_back({drawn, size, color});
        }
    }
    return chars;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u202F'; }
// Only ordinary spaces break lines; the no-break spaces of French typography keep "100 %" together.
bool IsBreakingSpace(char32_t c) { return c == U' '; }

// A half-open range; the '\n' that ends a paragraph belongs to no line.
struct Line {
    std::size_t begin;  // index into chars
    std::size_t end;    // one past the last char (trailing spaces included)
};

// Width of chars[begin, end) on one line, kerning included, trailing spaces excluded.
float LineWidth(const Font& font, const std::vector<StyledChar>& chars, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(chars[end - 1].codePoint)) --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        width += font.Advance(chars[i].codePoint, chars[i].size);
        // Kerning applies only between two characters of the line, at the left one's size. Layout
        // advances its pen by the same sums, so the two must change together.
        if (i + 1 < end) width += font.Kerning(chars[i].codePoint, chars[i + 1].codePoint, chars[i].size);
    }
    return width;
}

// Splits at '\n' into paragraphs, then fills lines word by word. A maxWidth of 0 or less gives one
// line per paragraph.
std::vector<Line> BreakLines(const Font& font, const std::vector<StyledChar>& chars, float maxWidth) {
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // The <= lets an empty paragraph at the end through: an empty text gives one blank line, and
    // "a\n" gives two lines.
    while (paragraph <= chars.size()) {
        std::size_t paragraphEnd = paragraph;
        while (paragraphEnd < chars.size() && chars[paragraphEnd].codePoint != U'\n') ++paragraphEnd;
        if (maxWidth <= 0.0f) {
            lines.push_back({paragraph, paragraphEnd});
        } else {
            std::size_t lineStart = paragraph;
            std::size_t i = paragraph;
            while (i < paragraphEnd) {
                // The next word and the spaces after it.
                std::size_t wordEnd = i;
                while (wordEnd < paragraphEnd && !IsBreakingSpace(chars[wordEnd].codePoint)) ++wordEnd;
                std::size_t spacesEnd = wordEnd;
                while (spacesEnd < paragraphEnd && IsBreakingSpace(chars[spacesEnd].codePoint)) ++spacesEnd;
                // Measured to the end of the word only, so the spaces after it may hang past the
                // edge without pushing the word down.
                if (LineWidth(font, chars, lineStart, wordEnd) <= maxWidth) {
                    i = spacesEnd;
                    continue;
                }
                if (i > lineStart) {
                    // The word starts the next line.
                    lines.push_back({lineStart, i});
                    // i stays on the same word, which is then tested again, this time alone on its
                    // line.
                    lineStart = i;
                    continue;
                }
                // A word alone wider than the line: cut it where it overflows (at least one character).
                std::size_t cut = i + 1;
                while (cut < wordEnd && LineWidth(font, chars, lineStart, cut + 1) <= maxWidth) ++cut;
                lines.push_back({lineStart, cut});
                lineStart = cut;
                // The rest of the word goes round again as a new word: five characters of width 10
                // in a width of 25, without kerning, split into 2, 2 and 1.
                i = cut;
            }
            // Adds the line still being filled. The second test keeps a blank line for an empty
            // paragraph; when a cut ended exactly at the paragraph's end, neither holds and no
            // extra line appears.
            if (lineStart < paragraphEnd || lineStart == paragraph) lines.push_back({lineStart, paragraphEnd});
        }
        if (paragraphEnd >= chars.size()) break;
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

}  // namespace

// Breaks and measures all lines before placing any, because the starting height for middle and
// lower alignment depends on the whole block.
TextLayoutResult Layout(Font* font, const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    if (font == nullptr) return result;
    const std::vector<StyledChar> chars = Flatten(*font, runs, settings.fontSize, settings.color);
    const float maxWidth = settings.wrap ? std::max(settings.rect.z, 0.0f) : 0.0f;
    // A wrapping text in a zero-width rectangle still shows: one character per line at worst.
    const std::vector<Line> lines = BreakLines(*font, chars, settings.wrap ? std::max(maxWidth, 1e-3f) : 0.0f);

    struct Metrics {
        float width;
        float ascent;
        float height;
    };
    std::vector<Metrics> metrics;
    float blockHeight = 0.0f;
    for (const Line& line : lines) {
        float largest = 0.0f;
        for (std::size_t i = line.begin; i < line.end; ++i) largest = std::max(largest, chars[i].size);
        // A blank line has no characters to size it, so it takes the height of the base font size.
        if (largest <= 0.0f) largest = settings.fontSize;
        const Metrics m{LineWidth(*font, chars, line.begin, line.end), font->Ascent(largest),
                        font->LineHeight(largest) * settings.lineSpacing};
        metrics.push_back(m);
        blockHeight += m.height;
        result.width = std::max(result.width, m.width);
    }
    result.height = blockHeight;

    // Relies on TextAnchor's numeric order, three columns to a row: 5 gives column 2 and row 1,
    // the right of the middle row.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float left = settings.rect.x;
    const float bottom = settings.rect.y;
    const float width = settings.rect.z;
    const float height = settings.rect.w;
    float top = bottom + height;  // upper
    // Centres the block: a height of 100 and a block of 40 from bottom 0 put the top at 70,
    // leaving 30 above and below. A taller block overflows both ways equally.
    if (row == 1) top = bottom + (height + blockHeight) * 0.5f;
    if (row == 2) top = bottom + blockHeight;

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const Metrics& m = metrics[l];
        float x = left;
        if (column == 1) x = left + (width - m.width) * 0.5f;
        // The line's width leaves out trailing spaces, so the last visible character meets the
        // right edge and the spaces fall beyond it.
        if (column == 2) x = left + width - m.width;
        LaidLine laid;
        laid.width = m.width;
        // With y up, the baseline lies one ascent below the line's top; the largest character on
        // the line sets that ascent, and all its glyphs share the baseline.
        laid.baseline = top - m.ascent;
        laid.height = m.height;
        laid.firstGlyph = result.glyphs.size();
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = chars[i];
            if (c.codePoint == U'\n') continue;
            result.glyphs.push_back(LaidGlyph{c.codePoint, glm::vec2(x, laid.baseline), c.size, c.color});
            x += font->Advance(c.codePoint, c.size);
            if (i + 1 < line.end) x += font->Kerning(c.codePoint, chars[i + 1].codePoint, c.size);
        }
        laid.glyphCount = result.glyphs.size() - laid.firstGlyph;
        result.lines.push_back(laid);
        top -= m.height;
    }
    return result;
}

// Runs the full layout and keeps only its size, so measured and drawn text break alike. The
// rectangle's zero height affects only positions, which are discarded.
glm::vec2 Measure(Font* font, const std::vector<TextRun>& runs, float fontSize, float lineSpacing, float wrapWidth) {
    TextLayoutSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.wrap = wrapWidth > 0.0f;
    settings.rect = glm::vec4(0.0f, 0.0f, std::max(wrapWidth, 0.0f), 0.0f);
    const TextLayoutResult result = Layout(font, runs, settings);
    return glm::vec2(result.width, result.height);
}

}  // namespace Engine::TextLayout
