// A row's pieces: joined or not, and the whole word they write.
#include "learning/joined_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// U+200D, the zero width joiner: it has no shape of its own but makes the letters beside it take
// their joined forms.
const std::string Z = "\u200d";
const std::string BA = "\u0628\u064e", TA = "\u062a\u064e", ALIF = "\u0627";

// One joiner anywhere makes the row joined, even in a piece that holds no letter: the last piece Z
// + Z adds nothing to the word, which is BA + BA.
TEST(JoinedRow, IsJoinedExactlyWhenAPieceHoldsAJoinerAndTheWordLeavesThemOut) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    bool joined;
    std::string word;
  } cases[] = {
      {"three syllables apart", {BA, TA, BA}, false, BA + TA + BA},
      {"joined throughout", {BA + Z, Z + TA + Z, Z + BA}, true, BA + TA + BA},
      {"a long vowel, then joined", {BA + ALIF, TA + Z, Z + BA}, true, BA + ALIF + TA + BA},
      {"one joiner alone", {BA, BA, Z + Z}, true, BA + BA},
      {"empty pieces", {"", "", ""}, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(joined_row::isJoined(c.pieces), c.joined) << c.name;
    EXPECT_EQ(joined_row::wholeWord(c.pieces), c.word) << c.name;
  }
}

}  // namespace
