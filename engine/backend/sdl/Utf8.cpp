// UTF-8 decoding for the interface text, strict about overlong forms and surrogates.
#include "engine/backend/sdl/Utf8.h"

namespace Engine::Sdl {

char32_t NextCodepoint(std::string_view text, std::size_t& offset) {
    constexpr char32_t replacement = U'\uFFFD';
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // Smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong.
    char32_t minimum = 0;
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
        return replacement;
    }
    if (offset + static_cast<std::size_t>(length) > text.size()) {
        ++offset;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, because the byte that broke the sequence may start a
            // character itself: E2 41 reads as U+FFFD, then 'A'.
            ++offset;
            return replacement;
        }
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++offset;
        return replacement;
    }
    offset += static_cast<std::size_t>(length);
    return value;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    // Every character takes at least one byte, so the byte count is an upper bound and the string
    // never grows while decoding.
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        result.push_back(NextCodepoint(text, offset));
    }
    return result;
}

}  // namespace Engine::Sdl
