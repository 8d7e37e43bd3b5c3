// UTF-8 for player texts: every French text the game shows goes through here to become glyphs.
// Malformed bytes (truncated or overlong sequences, surrogates, values past U+10FFFF) decode as
// U+FFFD, one per bad byte, so a bad text still shows something instead of vanishing.
#pragma once

#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t Replacement = U'\uFFFD';

std::u32string Decode(std::string_view text);
// Decodes one code point at `offset` and moves it past the sequence (at least one byte).
char32_t Next(std::string_view text, std::size_t& offset);
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);
// Removes the last code point (a whole multi-byte sequence); nothing on an empty text.
void PopBack(std::string& text);
// Number of code points.
std::size_t Length(std::string_view text);

}  // namespace Engine::Utf8
