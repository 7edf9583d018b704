// The rules for a child's name, as a parent types it: Latin or Arabic letters, digits and
// spaces, at most kLongestChildName characters as a reader counts them (a letter with its
// harakat or accents is one). Spaces at either end are dropped and a run of spaces inside
// reads as one. Pure functions: the screens show the refusal as it is worded here.
#pragma once

#include <string>

#include "engine/result.h"

namespace child_name {

inline constexpr int kLongest = 20;

// The name as it is kept, or why it is refused, in words for the parent on the screen.
engine::Result<std::string> check(const std::string& typed);

// How many characters a reader sees in `text` (UTF-8): marks count with the letter before them.
// Bytes that are not UTF-8 count one each.
int length(const std::string& text);

// `text` without its last character as a reader sees it (the letter and its marks): what the
// Backspace key takes away.
std::string withoutLast(const std::string& text);

}  // namespace child_name
