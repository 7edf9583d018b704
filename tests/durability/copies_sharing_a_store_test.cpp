// Copies of the real program playing at the same time on one store, as after a double click on
// the launcher: every game started is counted, whichever copy started it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// Two copies on a fast disk rarely meet inside one count; four lose a few in a hundred when a
// count is a read and then a write.
constexpr int kCopies = 4;
constexpr int kRounds = 60;  // each a start of each of the three games that can be played

std::string playingScript() {
  std::string s = "wait 1\n";
  for (int round = 0; round < kRounds; ++round)
    for (int box = 1; box <= 3; ++box)
      s += "tap stage/box-bermain.png " + std::to_string(box) + "\nwait 1.5\nkey 6\nwait 1.5\n";
  return s + "quit\n";
}

std::string contents(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Counts {
  std::map<std::string, int> started;                 // "bermain2": scene Play2 lines
  std::map<std::string, std::multiset<int>> counted;  // "bermain2": the values it was set to
};

void readLog(const std::string& log, Counts& counts) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (const auto at = line.find(" scene Play"); at != std::string::npos)
      ++counts.started["bermain" + line.substr(at + 11)];
    if (const auto at = line.find(" store set bermain"); at != std::string::npos) {
      const auto assignment = line.substr(at + 11);
      const auto equals = assignment.find('=');
      counts.counted[assignment.substr(0, equals)].insert(std::stoi(assignment.substr(equals + 1)));
    }
  }
}

TEST(CopiesOfTheProgram, PlayingOnOneStoreCountEveryGameStarted) {
  char pattern[] = "/tmp/hijaiyah-copies-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const fs::path script = dir / "play.script", store = dir / "store.sqlite";
  std::ofstream(script) << playingScript();
  std::string command;
  for (int copy = 0; copy < kCopies; ++copy)
    command += std::string(HIJAIYAH_BINARY) + " --headless --start StagePlay --script " +
               script.string() + " --store " + store.string() + " >" +
               (dir / ("copy" + std::to_string(copy) + ".log")).string() + " 2>&1 & ";
  // Both start together, and the shell answers 0 only when both ended well.
  command =
      "status=0; " + command + "for p in $(jobs -p); do wait $p || status=1; done; exit $status";
  ASSERT_EQ(std::system(("bash -c '" + command + "'").c_str()), 0);

  Counts counts;
  for (int copy = 0; copy < kCopies; ++copy)
    readLog(contents(dir / ("copy" + std::to_string(copy) + ".log")), counts);
  engine::StderrLog log;
  engine::SqliteStore kept(store.string(), log);
  int started = 0;
  for (const auto& [key, times] : counts.started) {
    SCOPED_TRACE(key);
    started += times;
    EXPECT_EQ(kept.getInt(key), times);
    // Each start made a count of its own: no two copies ever wrote the same one.
    const auto& values = counts.counted[key];
    EXPECT_EQ(static_cast<int>(values.size()), times);
    EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), values.size());
  }
  EXPECT_EQ(started, kCopies * kRounds * 3);
  fs::remove_all(dir);
}

}  // namespace
