// The pieces of a catalogue row written together. In a joined row each piece carries the
// joiners (U+200D) of the letters it meets, so that the text engine shapes it alone in its
// initial, medial or final form; the whole word is the pieces with the joiners taken out,
// shaped as letters written together. A row is joined exactly when a piece holds a joiner.
#pragma once

#include <span>
#include <string>

namespace joined_row {

inline constexpr const char* kJoiner = "\u200d";

bool isJoined(std::span<const std::string> pieces);
// The pieces in reading order, one after another, every joiner taken out.
std::string wholeWord(std::span<const std::string> pieces);

}  // namespace joined_row
