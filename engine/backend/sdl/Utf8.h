// Reads UTF-8 text one character at a time; a malformed byte reads as U+FFFD and is skipped alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Sdl {

// The character starting at offset; moves offset past it. Call only while offset < text.size().
char32_t NextCodepoint(std::string_view text, std::size_t& offset);
std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine::Sdl
