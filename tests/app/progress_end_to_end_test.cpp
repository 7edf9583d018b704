// What the child knows, from a quiz played through the real program to the CSV of
// `hijaiyah --progress`: a known pattern of right and wrong touches gives exactly the counts,
// the states and the confused pairs that those answers make.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/driven_app.h"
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

using testing_support::Driven;
using testing_support::Player;

std::vector<std::string> splitAt(const std::string& text, char delimiter) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, delimiter);) parts.push_back(part);
  return parts;
}

// The text between the quotes after `key` in a log line.
std::string quotedAfter(const std::string& line, const std::string& key) {
  const auto start = line.find(key) + key.size();
  return line.substr(start, line.find('"', start) - start);
}

// One question as the log tells it: the content index behind each answer slot, the slot
// read, and each slot's syllables.
struct Asked {
  std::vector<int> items;
  int correct = 0;
  std::vector<std::vector<std::string>> syllables;  // per slot, the first three voice parts
};

Asked lastQuestion(const Player& child) {
  Asked asked;
  const std::string soal = child.last("log \"soal: ");
  // "soal: 7 jawaban 0: 3 jawaban 1: 7 jawaban 2: 5"
  asked.correct = std::stoi(soal.substr(soal.find("soal: ") + 6));
  for (int j = 0; j < 3; ++j) {
    const std::string key = "jawaban " + std::to_string(j) + ": ";
    asked.items.push_back(std::stoi(soal.substr(soal.find(key) + key.size())));
  }
  // The three "url soundAll" lines just before it, slot 0 first.
  std::vector<std::string> sounds;
  for (auto line = child.log().rbegin(); line != child.log().rend() && sounds.size() < 3; ++line)
    if (line->find("url soundAll: ") != std::string::npos)
      sounds.insert(sounds.begin(), quotedAfter(*line, "url soundAll: "));
  for (const auto& sound : sounds) {
    auto parts = splitAt(sound, ',');
    parts.resize(3);
    asked.syllables.push_back(parts);
  }
  return asked;
}

// The CSV those answers must give, worked out here on its own.
std::string expectedCsv(
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& answers) {
  std::map<std::string, std::vector<bool>> outcomes;  // per letter, oldest first
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const auto& [asked, chosen] : answers) {
    const bool right = asked == chosen;
    std::vector<std::string> seen;
    for (const auto& letter : asked) {
      if (std::find(seen.begin(), seen.end(), letter) != seen.end()) continue;
      seen.push_back(letter);
      outcomes[letter].push_back(right);
    }
    if (!right)
      for (std::size_t at = 0; at < 3; ++at)
        if (asked[at] != chosen[at]) ++pairs[{asked[at], chosen[at]}];
  }
  std::string csv = "letter,right,wrong,state\n";
  for (const auto& letter : mastery::kLetters) {
    const auto& mine = outcomes[letter.name];
    const auto right = std::count(mine.begin(), mine.end(), true);
    const auto lastFive =
        std::count(mine.end() - std::min<std::ptrdiff_t>(5, mine.size()), mine.end(), true);
    const char* state = mine.empty() ? "new" : lastFive >= 4 ? "known" : "learning";
    csv += std::string(letter.name) + "," + std::to_string(right) + "," +
           std::to_string(static_cast<long>(mine.size()) - right) + "," + state + "\n";
  }
  auto order = [](const std::string& name) { return *mastery::letterIndex(name); };
  std::vector<std::pair<std::pair<std::string, std::string>, int>> sorted(pairs.begin(),
                                                                          pairs.end());
  std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    if (a.first.first != b.first.first) return order(a.first.first) < order(b.first.first);
    return order(a.first.second) < order(b.first.second);
  });
  csv += "\nasked,chosen,times\n";
  for (const auto& [pair, times] : sorted)
    csv += pair.first + "," + pair.second + "," + std::to_string(times) + "\n";
  return csv;
}

// Standard output and exit status of the program run with `args`.
std::pair<std::string, int> runProgram(const std::string& args) {
  FILE* out = popen((std::string(HIJAIYAH_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
  const int status = pclose(out);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

using Answers = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>;

// Plays the quick-answer quiz in the program started with `args`, touching the right answer or
// a wrong one as each letter of `pattern` (R or W) says, playing again when a game ends; adds
// each answer, the asked and the chosen syllables, to `answers`, and counts in `starts` each
// start of the game that the store was told of.
void playQuiz(const std::vector<std::string>& args, const std::string& pattern, Answers& answers,
              int& starts) {
  Driven app(HIJAIYAH_BINARY, args);
  ASSERT_TRUE(app.started());
  Player child(app);
  for (const char move : pattern) {
    // When no question is heard any more, the countdown has run out: the child plays again.
    while (!child.waitFor("sound/juz1/", 8, 0.25))
      ASSERT_TRUE(child.tapWhenTouchable("bermain/b_replay.png", 8));
    const Asked asked = lastQuestion(child);
    ASSERT_EQ(asked.syllables.size(), 3u);
    std::size_t slot = 0;
    while (slot < 3 && (asked.items[slot] == asked.correct) != (move == 'R')) ++slot;
    ASSERT_LT(slot, 3u);
    const auto correctSlot = static_cast<std::size_t>(
        std::find(asked.items.begin(), asked.items.end(), asked.correct) - asked.items.begin());
    const auto before = child.count(" answer game=1 ");
    ASSERT_TRUE(child.tapWhenTouchable("jawab_" + std::to_string(asked.items[slot]), 3));
    // Kept in the history before the log shows it: one answer line for the touch.
    EXPECT_EQ(child.count(" answer game=1 "), before + 1);
    EXPECT_NE(child.last(" answer game=1 ").find(move == 'R' ? "right=1" : "right=0"),
              std::string::npos);
    answers.push_back({asked.syllables[correctSlot], asked.syllables[slot]});
    // A wrong answer is corrected with the right answer's reading, before the next question
    // (unless the countdown ends the game first).
    if (move == 'W') child.waitFor("sound/juz1/", 3, 0.25);
  }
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
