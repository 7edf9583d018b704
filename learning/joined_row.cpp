/*
 * Finds and strips the joiners in a row's pieces by plain byte search, which works because the
 * joiner is a fixed byte sequence.
 */
#include "learning/joined_row.h"

#include <algorithm>
#include <string_view>

namespace joined_row {

bool isJoined(std::span<const std::string> pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [](const std::string& piece) {
    return piece.find(kJoiner) != std::string::npos;
  });
}

std::string wholeWord(std::span<const std::string> pieces) {
  const std::string_view joiner = kJoiner;
  std::string word;
  for (const std::string& piece : pieces) {
    for (std::size_t at = 0; at < piece.size();) {
      const std::size_t next = piece.find(joiner, at);
      word.append(piece, at, next == std::string::npos ? std::string::npos : next - at);
      if (next == std::string::npos) break;
      // Steps over the whole joiner, three bytes in UTF-8; a piece made of joiners alone adds
      // nothing to the word.
      at = next + joiner.size();
    }
  }
  return word;
}

}  // namespace joined_row
