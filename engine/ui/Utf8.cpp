// A strict UTF-8 decoder and encoder.
#include "engine/ui/Utf8.h"

namespace Engine::Utf8 {

// Turns UTF-8 bytes into code points and back. Next does all the decoding; Decode and Length are
// loops around it, so the length counted for a text matches what Decode returns, replacements
// included. Append does the encoding, one code point at a time, for Encode. No state is kept: the
// caller carries the position in `offset`, which must be below text.size() on entry to Next
// because the lead byte is read unchecked.
char32_t Next(std::string_view text, std::size_t& offset) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length;
    char32_t value;
    // Smallest value that needs this many bytes; a lower result is an overlong form. C0 80 gives
    // 0, under 0x80, and is refused.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++offset;
        return Replacement;
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check.
    if (offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // One byte on, not past the sequence, so a good character after a broken lead
            // survives: C3 41 gives U+FFFD, then 'A'.
            ++offset;
            return Replacement;
        }
        // Six more bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++offset;
        return Replacement;
    }
    offset += static_cast<std::size_t>(length);
    return value;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // An upper bound, since a code point takes at least one byte.
    out.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) out.push_back(Next(text, offset));
    return out;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) Append(out, c);
    return out;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    // Step back over continuation bytes, at most three, to the lead byte.
    int steps = 0;
    // For C3 A9, `end` starts on A9 and stops on C3, so both bytes go.
    while (end > 0 && steps < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
        ++steps;
    }
    text.erase(end);
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        Next(text, offset);
        ++count;
    }
    return count;
}

}  // namespace Engine::Utf8
