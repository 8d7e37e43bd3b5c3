// The interface's rich-text markup, exactly two tags, nestable:
//   <size=N>...</size>            N a positive number: font size in canvas units
//   <color=#RRGGBB>...</color>    or #RRGGBBAA (hex digits in either case)
// A closing tag closes the innermost open tag and must name it. Anything else that looks like a
// tag — an unknown name, a bad value, a closing tag that does not match, a tag never closed — is
// shown literally, characters and all, so a typo is visible on screen rather than eating text.
// "<lt>" shows one "<" that starts no tag: Escape makes any outside text (a name the player typed)
// show exactly as written in the middle of markup.
#pragma once

#include "engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::RichText {

// Styled runs in order; adjacent runs of the same style are merged, empty runs dropped.
std::vector<TextRun> Parse(std::string_view markup);
// The text without its tags (what a reader sees), with bad tags kept as literal text.
std::string StripTags(std::string_view markup);
// `plain` as markup that shows it literally, whatever tags it seems to hold.
std::string Escape(std::string_view plain);

}  // namespace Engine::RichText
