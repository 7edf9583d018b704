// Which way a line of text runs: text with any Arabic letter or mark is shaped right to left
// in the Arabic script, everything else left to right.
#pragma once

#include <string_view>

namespace engine::sdl {

// Whether the UTF-8 text holds a code point of the Arabic blocks (letters, harakat, digits,
// presentation forms). Malformed bytes count as no letter.
bool containsArabic(std::string_view utf8);

}  // namespace engine::sdl
