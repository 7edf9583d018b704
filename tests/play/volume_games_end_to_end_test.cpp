// The games on a later volume, through the real program: the game selection's switch chooses
// volume 3, the quick-answer quiz then asks volume 3's items and reads them from its own
// folder, and `--progress --volume 3` prints exactly what those answers make, while volume 1's
// table stays untouched.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/driven_app.h"
#include "../support/volume_catalogue.h"
#include "learning/mastery.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

std::vector<std::string> partsOf(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

std::string quotedAfter(const std::string& line, const std::string& key) {
  const auto start = line.find(key) + key.size();
  return line.substr(start, line.find('"', start) - start);
}

// The content index of each slot and the item read, from the question's log lines.
struct Asked {
  std::vector<int> items;
  int correct = 0;
  std::vector<std::vector<std::string>> syllables;  // per slot
};

Asked lastQuestion(const Player& child) {
  Asked asked;
  const std::string soal = child.last("log \"soal: ");
  asked.correct = std::stoi(soal.substr(soal.find("soal: ") + 6));
  for (int j = 0; j < 3; ++j) {
    const std::string key = "jawaban " + std::to_string(j) + ": ";
    asked.items.push_back(std::stoi(soal.substr(soal.find(key) + key.size())));
  }
  std::vector<std::string> sounds;
  for (auto line = child.log().rbegin(); line != child.log().rend() && sounds.size() < 3; ++line)
    if (line->find("url soundAll: ") != std::string::npos)
      sounds.insert(sounds.begin(), quotedAfter(*line, "url soundAll: "));
  for (const auto& sound : sounds) {
    auto parts = partsOf(sound);
    parts.resize(3);
    asked.syllables.push_back(parts);
  }
  return asked;
}

using Answers = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>;

// The table those answers must give, worked out here: volume 3's readings in their teaching
// order, each with its counts and the state of its last five answers, then the pairs.
std::string expectedCsv(const Answers& answers, const std::vector<std::string>& order) {
  std::map<std::string, std::vector<bool>> outcomes;
  std::map<std::pair<std::string, std::string>, int> pairs;
  for (const auto& [asked, chosen] : answers) {
    const bool right = asked == chosen;
    std::set<std::string> seen;
    for (const auto& reading : asked)
      if (seen.insert(reading).second) outcomes[reading].push_back(right);
    if (!right)
      for (std::size_t at = 0; at < 3; ++at)
        if (asked[at] != chosen[at]) ++pairs[{asked[at], chosen[at]}];
  }
  std::string csv = "reading,right,wrong,state\n";
  for (const auto& name : order) {
    const auto& mine = outcomes[name];
    const auto right = std::count(mine.begin(), mine.end(), true);
    const auto lastFive =
        std::count(mine.end() - std::min<std::ptrdiff_t>(5, mine.size()), mine.end(), true);
    const char* state = mine.empty() ? "new" : lastFive >= 4 ? "known" : "learning";
    csv += name + "," + std::to_string(right) + "," +
           std::to_string(static_cast<long>(mine.size()) - right) + "," + state + "\n";
  }
  const auto place = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };
  std::vector<std::pair<std::pair<std::string, std::string>, int>> sorted(pairs.begin(),
                                                                          pairs.end());
  std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    if (a.first.first != b.first.first) return place(a.first.first) < place(b.first.first);
    return place(a.first.second) < place(b.first.second);
  });
  csv += "\nasked,chosen,times\n";
  for (const auto& [pair, times] : sorted)
    csv += pair.first + "," + pair.second + "," + std::to_string(times) + "\n";
  return csv;
}

std::pair<std::string, int> runProgram(const std::string& args) {
  FILE* out = popen((std::string(HIJAIYAH_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, out)) > 0;) text.append(chunk, n);
  const int status = pclose(out);
  return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(VolumeGamesEndToEnd, AGameOnVolumeThreeAsksItsItemsAndItsTableCountsThem) {
  const std::string folder = testing_support::newRunFolder();
  const std::string tree = folder + "/assets";
  const std::string store = folder + "/store.sqlite";
  testing_support::writeThreeVolumeTree(HIJAIYAH_ASSET_DIR, tree);
  std::vector<std::string> order;
  for (const auto& reading : testing_support::laterFixtureVolumes()[1].readings)
    order.emplace_back(reading.name);

  std::string pattern;
  for (int i = 0; i < 24; ++i) pattern += i % 4 == 1 || i % 7 == 5 ? 'W' : 'R';
  Answers answers;
  {
    Driven app(HIJAIYAH_BINARY, {"--headless", "--script", "-", "--store", store, "--assets", tree,
                                 "--start", "StagePlay", "--seed", "11"});
    ASSERT_TRUE(app.started());
    Player child(app);
    ASSERT_TRUE(child.tapWhenTouchable("jilid_main_3", 4));
    ASSERT_TRUE(child.waitFor(" store set jilid_terakhir=3", 1));
    ASSERT_TRUE(child.tapWhenTouchable("game_1", 2));
    ASSERT_TRUE(child.waitFor(" scene Play1", 2));
    for (const char move : pattern) {
      while (!child.waitFor("sound/juz3/", 8, 0.25))
        ASSERT_TRUE(child.tapWhenTouchable("bermain/b_replay.png", 8));
      const Asked asked = lastQuestion(child);
      ASSERT_EQ(asked.syllables.size(), 3u);
      for (const auto& slot : asked.syllables)
        for (const auto& reading : slot)
          EXPECT_NE(std::find(order.begin(), order.end(), reading), order.end()) << reading;
      std::size_t slot = 0;
      while (slot < 3 && (asked.items[slot] == asked.correct) != (move == 'R')) ++slot;
      ASSERT_LT(slot, 3u);
      const auto correctSlot = static_cast<std::size_t>(
          std::find(asked.items.begin(), asked.items.end(), asked.correct) - asked.items.begin());
      ASSERT_TRUE(child.tapWhenTouchable("jawab_" + std::to_string(asked.items[slot]), 3));
      answers.push_back({asked.syllables[correctSlot], asked.syllables[slot]});
      if (move == 'W') child.waitFor("sound/juz3/", 3, 0.25);
    }
    EXPECT_FALSE(testing_support::holds(child.log(), "sound/juz1/"));
    EXPECT_EQ(child.quit(), 0);
  }
  const auto [csv, status] =
      runProgram("--progress --volume 3 --store " + store + " --assets " + tree);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(csv, expectedCsv(answers, order));
  EXPECT_NE(csv.find(",known\n"), std::string::npos);
  EXPECT_NE(csv.find(",learning\n"), std::string::npos);

  // Volume 1's table, asked either way, saw none of them.
  for (const std::string& args :
       {std::string("--progress"), std::string("--progress --volume 1")}) {
    const auto [letters, fine] = runProgram(args + " --store " + store);
    EXPECT_EQ(fine, 0);
    EXPECT_EQ(letters, mastery::progressCsv(mastery::progressOf({}))) << args;
  }
  // A volume the catalogue lacks is one line on stderr.
  EXPECT_EQ(runProgram("--progress --volume 4 --store " + store + " --assets " + tree).second, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
