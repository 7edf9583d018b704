/*
 * Pins the text functions of Converter with tables of input and expected result: splitting,
 * trimming, replacing, and reading booleans and colours. Each test runs its table through one
 * function and names the input of a failing row. The colour tests also pass in a fresh
 * RecordingLog per row, to check a rejected text for its message and an accepted one for silence.
 */
#include "shell/converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/recording_log.h"

namespace {

using testing_support::RecordingLog;

struct SplitCase {
  std::string text;
  char delimiter;
  std::vector<std::string> pieces;
};

// One more piece than there are delimiters: "a,,b" has two commas and gives three pieces, and an
// empty text gives one empty piece, not an empty list.
TEST(ConverterSplit, KeepsEveryPieceIncludingEmptyOnes) {
  const SplitCase cases[] = {
      {"a,,b", ',', {"a", "", "b"}},
      {"a,b,", ',', {"a", "b", ""}},
      {",a", ',', {"", "a"}},
      {"", ',', {""}},
      {"abc", ',', {"abc"}},
      {",", ',', {"", ""}},
      {"a,b,c,d,e", ',', {"a", "b", "c", "d", "e"}},
      {"x|y,z", '|', {"x", "y,z"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Converter::split(c.text, c.delimiter), c.pieces) << '"' << c.text << '"';
  }
}

struct TrimCase {
  std::string text;
  const char* chars;
  std::string trimmed;
};

// The characters form a set, not a sequence: each one is stripped from either end in whatever
// order it stands there, and an empty set strips nothing.
TEST(ConverterTrim, StripsOnlyTheEnds) {
  const TrimCase cases[] = {
      {"  in ner ", " ", "in ner"}, {"   ", " ", ""},        {"", " ", ""},
      {" abc ", "", " abc "},       {"xxaxbxx", "x", "axb"}, {" \tx y\n", " \t\n", "x y"},
      {"abc", "xyz", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Converter::trim(c.text, c.chars), c.trimmed) << '"' << c.text << '"';
  }
}

struct ReplaceCase {
  std::string text, from, to, result;
};

// For "aaa" with a -> aa the search has to go on behind the inserted text, or it would never end.
// An empty search text changes nothing.
TEST(ConverterReplaceAll, NeverRescansWhatItInserted) {
  const ReplaceCase cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},    {"abcabc", "b", "", "acac"}, {"abab", "ab", "b", "bb"},
      {"xyz", "q", "r", "xyz"},        {"hello", "", "x", "hello"}, {"", "a", "b", ""},
      {"a.b.c", ".", "::", "a::b::c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Converter::replaceAll(c.text, c.from, c.to), c.result)
        << '"' << c.text << "\" " << c.from << " -> " << c.to;
  }
}

TEST(ConverterStringToBool, AcceptsOnlyOneAndLowercaseTrue) {
  const std::pair<std::string, bool> cases[] = {
      {"1", true},  {"true", true}, {"True", false}, {"TRUE", false},
      {"0", false}, {"", false},    {"yes", false},  {" true", false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Converter::stringToBool(text), expected) << '"' << text << '"';
  }
}

// The fallback is not kept for unreadable text: even "0" gives true when it is true. When it is
// false, the text alone decides.
TEST(ConverterStringToBool, FallbackTrueAlwaysWins) {
  struct Case {
    std::string text;
    bool fallback, expected;
  };
  const Case cases[] = {
      {"0", true, true},    {"0", false, false},    {"true", false, true},
      {"True", true, true}, {"True", false, false}, {"1", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Converter::stringToBool(c.text, c.fallback), c.expected)
        << '"' << c.text << "\" fallback " << c.fallback;
  }
}

TEST(ConverterFromARGB, ReadsAlphaThenRedGreenBlue) {
  struct Case {
    std::string text;
    engine::Color4B colour;
  };
  // The text puts alpha first, Color4B puts it last. In "0xG0A-0x--" the pairs G0, A-, 0x and --
  // read as 0, 10, 0 and 0, so red is 10 and alpha 0.
  const Case cases[] = {
      {"0x80FF0000", {255, 0, 0, 128}},
      {"0x12345678", {0x34, 0x56, 0x78, 0x12}},
      {"0xffa0b0c0", {0xa0, 0xb0, 0xc0, 0xff}},
      // Lenient pairs: leading digits count, the rest of the pair is ignored.
      {"0x8GFF00zz", {255, 0, 0, 8}},
      {"0xG0A-0x--", {10, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    RecordingLog log;
    EXPECT_EQ(Converter::fromARGB(c.text, log), c.colour) << c.text;
    EXPECT_TRUE(log.lines.empty()) << c.text;
  }
}

TEST(ConverterFromARGB, OtherShapesLogAndGiveOpaqueBlack) {
  // Eight characters must follow an exact, lowercase "0x"; six, ten or none are refused.
  const std::string rejected[] = {"80FF0000",   "0x80FF00",   "0x80FF000000",
                                  "1x80FF0000", "0X80FF0000", ""};
  for (const auto& text : rejected) {
    SCOPED_TRACE('"' + text + '"');
    RecordingLog log;
    EXPECT_EQ(Converter::fromARGB(text, log), (engine::Color4B{0, 0, 0, 255})) << text;
    EXPECT_EQ(log.lines, std::vector<std::string>{"not supeert format : " + text});
  }
}

}  // namespace
