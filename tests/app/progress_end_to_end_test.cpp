// What the child knows, from a quiz played through the real program to the CSV of
// `hijaiyah --progress`: a known pattern of right and wrong touches gives exactly the counts,
// the states and the confused pairs that those answers make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/driven_app.h"
#include "../support/quiz_by_program.h"
#include "engine/log.h"
#include "engine/sqlite_children.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "learning/mastery.h"

namespace {

// The store's own lines are not what these tests read.
struct QuietLog : engine::Log {
  void write(const std::string&) override {}
};

using testing_support::Answers;
using testing_support::Driven;
using testing_support::Player;
using testing_support::quotedAfter;
using testing_support::runProgram;
using testing_support::splitAt;

// The table those answers must give for volume 1's letters.
std::string expectedCsv(const Answers& answers) {
  std::vector<std::string> letters;
  for (const auto& letter : mastery::kLetters) letters.emplace_back(letter.name);
  return testing_support::expectedProgressCsv(answers, "letter,right,wrong,state", letters);
}

// Plays the quick-answer quiz in the program started with `args`, touching the right answer or
// a wrong one as each letter of `pattern` (R or W) says, playing again when a game ends; adds
// each answer, the asked and the chosen syllables, to `answers`, and counts in `starts` each
// start of the game that the store was told of.
void playQuiz(const std::vector<std::string>& args, const std::string& pattern, Answers& answers,
              int& starts) {
  Driven app(HIJAIYAH_BINARY, args);
  ASSERT_TRUE(app.started());
  Player child(app);
  testing_support::answerAsThePatternSays(child, pattern, "sound/juz1/", answers);
  starts = child.count(" store set bermain1=");
  EXPECT_EQ(child.quit(), 0);
}

TEST(ProgressEndToEnd, AQuizWithAKnownPatternGivesExactlyItsCountsStatesAndPairs) {
  const std::string folder = testing_support::newRunFolder();
  const std::string store = folder + "/store.sqlite";
  // Right and wrong, so that some letters end known, some learning and pairs repeat: every
  // fifth answer wrong, two in a row now and then; played over a few games.
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += i % 5 == 2 || i % 13 == 3 ? 'W' : 'R';
  Answers answers;
  int starts = 0;
  playQuiz({"--headless", "--script", "-", "--store", store, "--start", "Play1", "--seed", "5"},
           pattern, answers, starts);
  if (::testing::Test::HasFatalFailure()) return;
  const auto [csv, status] = runProgram("--progress --store " + store);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(csv, expectedCsv(answers));
  // The pattern must have given the CSV something to say of each kind.
  EXPECT_NE(csv.find(",known\n"), std::string::npos);
  EXPECT_NE(csv.find(",learning\n"), std::string::npos);
  EXPECT_NE(csv.find("asked,chosen,times\n"), csv.size() - 19);

  const auto [nothing, failed] = runProgram("--progress --store " + folder + "/absent.sqlite");
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(nothing.empty());
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// Two children play the quiz in turn, each a pattern of their own: each child's --progress
// table is exactly what that child's answers alone make, --children counts each one's answers,
// and each child's play counter counts that child's games only.
TEST(ProgressEndToEnd, TwoChildrensGamesGiveEachChildTheTableOfTheirOwnAnswers) {
  const std::string folder = testing_support::newRunFolder();
  const std::string store = folder + "/store.sqlite";
  {
    QuietLog log;
    auto file = std::make_shared<engine::StoreFile>(store, log);
    ASSERT_EQ(engine::SqliteChildren(file, {}).add("Aisyah, \"kecil\"", 2).value(), 2);
  }
  const std::string patterns[] = {"RRWRRRWRRR", "WWRWRWWRWR"};
  Answers answers[2];
  int starts[2] = {0, 0};
  for (int child : {1, 2}) {
    playQuiz({"--headless", "--script", "-", "--store", store, "--start", "Play1", "--seed",
              std::to_string(3 + child), "--child", std::to_string(child)},
             patterns[child - 1], answers[child - 1], starts[child - 1]);
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (int child : {1, 2}) {
    SCOPED_TRACE(child);
    const auto [csv, status] =
        runProgram("--progress --child " + std::to_string(child) + " --store " + store);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(csv, expectedCsv(answers[child - 1]));
    EXPECT_GE(starts[child - 1], 1);
  }
  EXPECT_NE(expectedCsv(answers[0]), expectedCsv(answers[1]));
  EXPECT_EQ(runProgram("--progress --store " + store).first, expectedCsv(answers[0]));
  EXPECT_EQ(runProgram("--children --store " + store),
            std::make_pair(std::string("child,name,answers\n1,Anak 1,10\n"
                                       "2,\"Aisyah, \"\"kecil\"\"\",10\n"),
                           0));
  {
    QuietLog log;
    engine::SqliteStore counters(store, log);
    EXPECT_EQ(counters.getInt("bermain1"), starts[0]);
    EXPECT_EQ(counters.getInt("bermain1#2"), starts[1]);
  }
  // A child the store does not have: one line on stderr, nothing printed.
  EXPECT_EQ(runProgram("--progress --child 3 --store " + store), std::make_pair(std::string(), 2));
  EXPECT_EQ(runProgram("--headless --script - --start MainMenu --child 3 --store " + store),
            std::make_pair(std::string(), 2));
  std::filesystem::remove_all(folder);
}

// Balloons that rise out of sight untouched are a wrong answer to the letters asked, with no
// letter confused for another: a letter the child never touches does not stay new.
TEST(ProgressEndToEnd, EscapedBalloonsCountWrongForTheLettersAskedAndConfuseNone) {
  const std::string folder = testing_support::newRunFolder();
  const std::string store = folder + "/store.sqlite";
  std::vector<std::string> asked;
  {
    Driven app(HIJAIYAH_BINARY, {"--headless", "--script", "-", "--store", store, "--start",
                                 "Play2", "--seed", "3"});
    ASSERT_TRUE(app.started());
    Player child(app);
    // The first rise at 5 s, 5 s long; the next one 5 s after an escape.
    for (int question = 1; question <= 2; ++question) {
      ASSERT_TRUE(child.waitFor(" answer game=2 ", 12)) << question;
      const std::string line = child.last(" answer game=2 ");
      EXPECT_NE(line.find(" chosen=\"\" right=0"), std::string::npos) << line;
      asked.push_back(quotedAfter(line, "asked=\""));
      EXPECT_EQ(child.count(" answer game=2 "), question);
    }
    EXPECT_EQ(child.quit(), 0);
  }
  std::map<std::string, int> wrong;  // per letter, once an answer
  for (const auto& item : asked) {
    auto letters = splitAt(item, ',');
    std::sort(letters.begin(), letters.end());
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    for (const auto& letter : letters) ++wrong[letter];
  }
  const auto [csv, status] = runProgram("--progress --store " + store);
  EXPECT_EQ(status, 0);
  for (const auto& letter : mastery::kLetters) {
    const auto times = wrong[letter.name];
    const std::string row = std::string("\n") + letter.name + ",0," + std::to_string(times) + "," +
                            (times ? "learning" : "new") + "\n";
    EXPECT_NE(csv.find(row), std::string::npos) << row << csv;
  }
  EXPECT_EQ(csv.substr(csv.size() - 20), "\nasked,chosen,times\n") << csv;
  std::filesystem::remove_all(folder);
}

TEST(ProgressEndToEnd, TheReportsLettersPageHasEveryCellOnTheScreenSayingItsSyllable) {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {"--start", "Laporan"}};
  ASSERT_TRUE(run.app().started());
  Player parent(run.app());
  EXPECT_FALSE(parent.answeredDone(parent.run("tap huruf_a")));  // the counters page first
  ASSERT_TRUE(parent.tapWhenTouchable("laporan_huruf", 2));
  for (const auto& letter : mastery::kLetters) {
    const std::string name = letter.name;
    const auto lines = parent.run("tap huruf_" + name);
    EXPECT_TRUE(parent.answeredDone(lines)) << name;
    EXPECT_TRUE(testing_support::holds(lines, " effect sound/juz1/" + name + ".mp3 ")) << name;
  }
  EXPECT_FALSE(testing_support::holds(parent.log(), "missing"));
  EXPECT_EQ(parent.quit(), 0);
}

}  // namespace
