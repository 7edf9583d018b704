// What the child knows of each letter, from the answers alone: counts per distinct letter of
// the asked item, the state from the last five answers, the confused pairs by position, and
// the CSV a teacher reads.
#include "learning/mastery.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using mastery::State;

// Feeds hand-made answer records to the mastery functions and checks the tallies, states,
// confusions and text they derive. Records come singly from answer() or as a run from answers().
// progressOf turns them into a progress value, which the tests read by letter index through at()
// or pass on to progressCsv. The order of the records matters wherever a state is checked, because
// the latest answers decide it.
engine::AnswerRecord answer(const std::string& asked, const std::string& chosen) {
  engine::AnswerRecord a;
  a.asked = asked;
  a.chosen = chosen;
  a.right = asked == chosen;
  return a;
}

// `n` answers asking `asked`, right ones as `pattern` says ('r' right, 'w' wrong).
std::vector<engine::AnswerRecord> answers(const std::string& asked, const std::string& pattern,
                                          const std::string& wrongChoice) {
  std::vector<engine::AnswerRecord> all;
  for (const char c : pattern) all.push_back(answer(asked, c == 'r' ? asked : wrongChoice));
  return all;
}

// The result of letterIndex is dereferenced unchecked, so pass only names it knows; for others,
// such as "ha3" in the last test, it comes back empty.
std::size_t at(const char* name) {
  return *mastery::letterIndex(name);
}

TEST(Mastery, TheStateGoesByTheLastFiveAnswersOfALetter) {
  struct Case {
    const char* pattern;
    State state;
  };
  // The cases fit one rule: a letter is Known with at least four right answers among its last
  // five. "rrrr" is enough although only four were given, "wwwwwrrrr" leaves "wrrrr" and passes,
  // while "rrrrwwrrr" leaves "wwrrr", only three right.
  const Case cases[] = {
      {"", State::New},
      {"w", State::Learning},
      {"rrr", State::Learning},
      {"rrrr", State::Known},
      {"wrrrr", State::Known},
      {"rrrrw", State::Known},
      {"rrrww", State::Learning},
      {"wwwwwrrrr", State::Known},
      {"rrrrrrrww", State::Learning},
      {"rrrrwwrrr", State::Learning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const auto progress = mastery::progressOf(answers("ja,ja,ja", c.pattern, "ha,ha,ha"));
    const auto& ja = progress.letters[at("ja")];
    EXPECT_EQ(ja.state, c.state);
    // The tallies cover the whole pattern, not just the last five: "rrrrrrrww" must give 7 right
    // and 2 wrong although its state is Learning.
    int right = 0;
    for (const char p : std::string(c.pattern)) right += p == 'r';
    EXPECT_EQ(ja.right, right);
    EXPECT_EQ(ja.wrong, static_cast<int>(std::string(c.pattern).size()) - right);
    EXPECT_EQ(progress.letters[at("ha")].state, State::New);  // chosen, never asked
  }
}

TEST(Mastery, AnAnswerCountsOnceForEachDistinctLetterOfTheAskedItem) {
  const auto progress =
      mastery::progressOf({answer("ba,a,ba", "ba,a,ba"), answer("ta,ba,ta", "ta,tsa,ta"),
                           answer("ha2,ha2,ya", "ha2,ha2,ya")});
  struct Expected {
    const char* letter;
    int right, wrong;
  };
  // A letter takes the result of the whole item. The second answer misses only its middle
  // position, yet counts wrong for both "ta" and "ba", so "ba" ends at 1 and 1. "tsa" was only
  // chosen, so it stays at zero.
  for (const auto& e :
       {Expected{"a", 1, 0}, Expected{"ba", 1, 1}, Expected{"ta", 0, 1}, Expected{"tsa", 0, 0},
        Expected{"ha2", 1, 0}, Expected{"ya", 1, 0}, Expected{"ha", 0, 0}}) {
    SCOPED_TRACE(e.letter);
    EXPECT_EQ(progress.letters[at(e.letter)].right, e.right);
    EXPECT_EQ(progress.letters[at(e.letter)].wrong, e.wrong);
  }
}

TEST(Mastery, WrongAnswersCountEachDifferingPositionMostFrequentFirst) {
  const auto progress = mastery::progressOf({
      answer("tsa,ta,tsa", "ta,ta,ta"),    // tsa>ta twice
      answer("ba,ta,tsa", "tsa,ta,ba"),    // ba>tsa, tsa>ba
      answer("tsa,tsa,ta", "tsa,tsa,ta"),  // right: no pair
      answer("ja,ha,kho", "ja,kho,ha"),    // ha>kho, kho>ha
      answer("ja,ha,kho", "ja,kho,kho"),   // ha>kho
  });
  std::vector<std::string> pairs;
  for (const auto& c : progress.confusions)
    pairs.push_back(std::string(mastery::kLetters[c.asked].name) + ">" +
                    mastery::kLetters[c.chosen].name + "=" + std::to_string(c.times));
  // The order is compared along with the counts, so a change in how equal counts are sorted fails
  // here too.
  EXPECT_EQ(pairs,
            (std::vector<std::string>{"tsa>ta=2", "ha>kho=2", "ba>tsa=1", "tsa>ba=1", "kho>ha=1"}));
}

TEST(Mastery, APairTakenEitherWayCountsBothWays) {
  struct Case {
    const char* name;
    std::vector<engine::AnswerRecord> answers;
    std::vector<std::string> pairs;  // "first>second=times", as the report shows them
    std::size_t ways;                // the rows the CSV keeps, one per way
  };
  const Case cases[] = {
      {"one way only", {answer("ba,ba,ba", "ta,ba,ba")}, {"ba>ta=1"}, 1},
      // Two the one way and three the other: one pair of five, the more frequent way first.
      {"both ways",
       {answer("ba,a,a", "ta,a,a"), answer("ba,a,a", "ta,a,a"), answer("ta,ta,a", "ba,ba,a"),
        answer("ta,a,a", "ba,a,a")},
       {"ta>ba=5"},
       2},
      // Together both ways outnumber a pair taken more often one way.
      {"both ways outrank one",
       {answer("ha,ha,ha", "kho,kho,kho"), answer("da,a,a", "dza,a,a"),
        answer("dza,dza,a", "da,da,a"), answer("dza,a,a", "da,a,a")},
       {"dza>da=4", "ha>kho=3"},
       3},
      {"as often either way: the book's order",
       {answer("ta,a,a", "ba,a,a"), answer("ba,a,a", "ta,a,a")},
       {"ba>ta=2"},
       2},
  };
  for (const auto& c : cases) {
    const auto progress = mastery::progressOf(c.answers);
    std::vector<std::string> pairs;
    for (const auto& pair : mastery::confusedEitherWay(progress))
      pairs.push_back(std::string(mastery::kLetters[pair.asked].name) + ">" +
                      mastery::kLetters[pair.chosen].name + "=" + std::to_string(pair.times));
    EXPECT_EQ(pairs, c.pairs) << c.name;
    EXPECT_EQ(progress.confusions.size(), c.ways) << c.name;
  }
}

TEST(Mastery, EveryLetterHasItsOwnNameAsATeacherSaysIt) {
  std::set<std::string> spoken;
  for (const auto& letter : mastery::kLetters) {
    EXPECT_STRNE(letter.spoken, "") << letter.name;
    spoken.insert(letter.spoken);
  }
  // The throat ha and the light ha among them: no two letters share a name.
  EXPECT_EQ(spoken.size(), mastery::kLetterCount);
  EXPECT_EQ(spoken.count("ha2"), 0u);
}

TEST(Mastery, TheCsvHasEveryLetterInTheBooksOrderThenThePairs) {
  const auto csv = mastery::progressCsv(
      mastery::progressOf({answer("tsa,ta,tsa", "ta,ta,ta"), answer("a,ba,ba", "a,ba,ba")}));
  std::string expected = "letter,right,wrong,state\n";
  for (const auto& letter : mastery::kLetters) {
    const std::string name = letter.name;
    if (name == "a" || name == "ba")
      expected += name + ",1,0,learning\n";
    else if (name == "ta" || name == "tsa")
      expected += name + ",0,1,learning\n";
    else
      expected += name + ",0,0,new\n";
  }
  // The wrong answer differs at its first and third positions, both asking "tsa" and getting "ta",
  // which makes one row with 2.
  expected += "\nasked,chosen,times\ntsa,ta,2\n";
  EXPECT_EQ(csv, expected);
  EXPECT_EQ(mastery::kLetters.front().name, std::string("a"));
  EXPECT_EQ(mastery::kLetters.back().name, std::string("ya"));
}

TEST(Mastery, NamesThatAreNoLetterAreLeftOut) {
  // The empty name between two commas and the unknown "xx" are skipped without shifting or
  // dropping the letters around them.
  EXPECT_EQ(mastery::lettersOf("ba,,xx,ta"), (std::vector<std::size_t>{at("ba"), at("ta")}));
  EXPECT_TRUE(mastery::lettersOf("").empty());
  EXPECT_FALSE(mastery::letterIndex("ha3"));
}

}  // namespace
