// The real program is killed with SIGKILL at random moments while it writes settings and
// counters; each time, the store it leaves must open as a sound database and hold, for every
// key, the last value the program had written (its "store set" line was out) or the one it
// was writing then. Every run starts from an empty store, so all runs write the same sequence,
// which one run left to finish shows. The same holds for the answers of a game played as the
// program is killed: every answer whose "answer" line was out (without " kept=memory") is in
// the history, in order, and at most the one being written besides.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 100;
constexpr int kRunsAtOnce = 8;

// The first launch's keys, the study counter of lessons opened again and again with the volume
// last studied, and the costume items chosen one after another: about forty writes in all.
std::string writingScript() {
  std::string s = "wait 8.5\ntap menu/b_study1.png\nwait 3\ntap jilid_1\nwait 3\n";
  for (int i = 0; i < 8; ++i) s += "tap 1034 562\nwait 1\ntap stage/b_back.png\nwait 1.5\n";
  s += "tap stage/b_back.png\nwait 2\ntap stage/b_back.png\nwait 2\ntap menu/b_kostum.png\nwait 1\n"
       "tap menu/kostum/kostumGirl.png\nwait 0.5\n";
  for (int i = 0; i < 16; ++i)
    s += "tap menu/kostum/panelPilihan.png " + std::to_string(i % 6 + 1) + "\nwait 0.05\n";
  return s + "quit\n";
}

struct Write {
  std::string key;
  std::int32_t value;
  bool operator==(const Write&) const = default;
};

// The "store set KEY=VALUE" lines of an event log, in order; a cut-off last line is not one.
std::vector<Write> writesIn(const std::string& log) {
  std::vector<Write> writes;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (lines.eof() && !log.empty() && log.back() != '\n') break;
    const auto at = line.find(" store set ");
    // A value held in memory is not on disk: only the values on disk are acknowledged.
    if (at == std::string::npos || line.ends_with(" kept=memory")) continue;
    const auto assignment = line.substr(at + 11);
    const auto equals = assignment.find('=');
    const auto value = assignment.substr(equals + 1);
    writes.push_back({assignment.substr(0, equals), value == "true"    ? 1
                                                    : value == "false" ? 0
                                                                       : std::stoi(value)});
  }
  return writes;
}

struct Run {
  std::string log;
  bool killed = false;
};

// How a run is cut short: once `writes` writes are acknowledged and `after` more has passed,
// or at `deadline` whatever it has written.
struct Kill {
  std::size_t writes = SIZE_MAX;
  Clock::duration after{};
  Clock::duration deadline = std::chrono::seconds(120);
  // The event-log words that acknowledge one write.
  const char* acknowledgement = " store set ";
};

std::size_t acknowledgedIn(const std::string& log, const std::string& acknowledgement) {
  std::size_t n = 0;
  for (auto at = log.find(acknowledgement); at != std::string::npos;
       at = log.find(acknowledgement, at + 1))
    n += log.find('\n', at) != std::string::npos;
  return n;
}

// Runs the program on `store`; kills it as `when` says unless it has ended by then.
Run runProgram(const std::string& script, const std::string& store, const Kill& when,
               const std::vector<std::string>& more = {}) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string binary = HIJAIYAH_BINARY;
  std::vector<std::string> args = {binary, "--headless", "--script", script, "--store", store};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Run run;
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  auto deadline = start + when.deadline;
  bool countedOut = false;
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      run.killed = true;
      break;
    }
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    const auto got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;  // the program ended
    run.log.append(buffer, static_cast<std::size_t>(got));
    // Counting writes, not time, puts the kills all over the sequence however busy the
    // machine is; the extra wait lets some land in the middle of the next write.
    if (!countedOut && acknowledgedIn(run.log, when.acknowledgement) >= when.writes) {
      countedOut = true;
      deadline = std::min(deadline, Clock::now() + when.after);
    }
  }
  // What was written before the kill is still in the pipe.
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    run.log.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return run;
}

struct RecordingLog : engine::Log {
  std::vector<std::string> lines;
  void write(const std::string& line) override { lines.push_back(line); }
};

// Empty when the store at `path` is sound and every key holds what the first `acknowledged`
// writes of `sequence` left, or what the next write gives it; otherwise what is wrong.
std::string checkStore(const std::string& path, const std::vector<Write>& sequence,
                       std::size_t acknowledged) {
  RecordingLog log;
  engine::SqliteStore store(path, log);
  if (!log.lines.empty()) return "the store did not open cleanly: " + log.lines.front();
  std::map<std::string, std::int32_t> before;  // what the acknowledged writes left
  for (std::size_t i = 0; i < acknowledged; ++i) before[sequence[i].key] = sequence[i].value;
  std::string problems;
  std::map<std::string, bool> seen;
  for (const auto& w : sequence) {
    if (seen[w.key]) continue;
    seen[w.key] = true;
    const auto it = before.find(w.key);
    const std::int32_t last = it == before.end() ? 0 : it->second;  // a missing key reads 0
    const bool nextIsThisKey =
        acknowledged < sequence.size() && sequence[acknowledged].key == w.key;
    const auto held = store.getInt(w.key);
    if (held == last || (nextIsThisKey && held == sequence[acknowledged].value)) continue;
    problems +=
        " " + w.key + "=" + std::to_string(held) + " (acknowledged " + std::to_string(last) + ")";
  }
  return problems;
}

// The first launch writes its starting values in one transaction, and their lines come out once
// it is committed: a kill among those lines leaves every one of them; a kill before them, none
// or every one.
constexpr std::size_t kStartingValues = 6;

std::string checkKilledStore(const std::string& path, const std::vector<Write>& sequence,
                             std::size_t acknowledged) {
  if (acknowledged > 0 && acknowledged < kStartingValues)
    return checkStore(path, sequence, kStartingValues);
  auto problem = checkStore(path, sequence, acknowledged);
  if (!problem.empty() && acknowledged == 0 && checkStore(path, sequence, kStartingValues).empty())
    problem.clear();
  return problem;
}

struct Folder {
  Folder() {
    std::string pattern = ::testing::TempDir() + "hijaiyah-kill-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

TEST(KillDuringWrites, EveryStoreOpensAndHoldsTheLastAcknowledgedOrTheNextValue) {
  Folder folder;
  const auto script = (folder.path / "writes.script").string();
  std::ofstream(script) << writingScript();

  const auto whole = runProgram(script, (folder.path / "whole.sqlite").string(), Kill{});
  ASSERT_FALSE(whole.killed) << "the uninterrupted run did not end";
  const auto sequence = writesIn(whole.log);
  ASSERT_GE(sequence.size(), 30u) << whole.log;
  ASSERT_EQ(checkStore((folder.path / "whole.sqlite").string(), sequence, sequence.size()), "");

  std::mutex lock;
  std::vector<std::string> failures;
  std::map<std::size_t, int> killedAfter;  // acknowledged writes -> runs
  std::atomic<int> next{0};
  const auto work = [&](unsigned slot) {
    std::mt19937 random(slot * 7919 + 1);
    for (int i; (i = next++) < kRuns;) {
      const auto store = (folder.path / ("run" + std::to_string(i) + ".sqlite")).string();
      // After any of the writes, from none to the last, and up to 4 ms later.
      Kill when;
      when.writes = std::uniform_int_distribution<std::size_t>(0, sequence.size() - 1)(random);
      when.after = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random));
      const auto run = runProgram(script, store, when);
      const auto acknowledged = writesIn(run.log);
      std::string problem;
      if (acknowledged.size() > sequence.size() ||
          !std::equal(acknowledged.begin(), acknowledged.end(), sequence.begin()))
        problem = " the run wrote another sequence";
      else
        problem = checkKilledStore(store, sequence, acknowledged.size());
      std::lock_guard guard(lock);
      ++killedAfter[acknowledged.size()];
      if (!problem.empty())
        failures.push_back("run " + std::to_string(i) + ", killed after " +
                           std::to_string(acknowledged.size()) + " writes:" + problem);
    }
  };
  std::vector<std::thread> slots;
  for (unsigned s = 0; s < kRunsAtOnce; ++s) slots.emplace_back(work, s);
  for (auto& t : slots) t.join();

  for (const auto& failure : failures) ADD_FAILURE() << failure;
  std::string spread;
  for (const auto& [writes, runs] : killedAfter)
    spread += " " + std::to_string(writes) + ":" + std::to_string(runs);
  std::printf("%d kills; acknowledged writes at the kill (writes:runs):%s\n", kRuns,
              spread.c_str());
  EXPECT_GE(killedAfter.size(), 5u) << "the kills came at too few moments:" << spread;
}

// The bubble grid played by touching its fifteen cells in turn for two minutes: an answer
// every four seconds or so, each kept in the history before its line is out.
std::string answeringScript() {
  std::string s = "wait 4\n";
  for (int i = 0; i < 120; ++i) {
    const int column = i % 5, row = i / 5 % 3;
    s += "tap " + std::to_string(220 + 210 * column) + " " + std::to_string(548 - 170 * row) +
         "\nwait 1\n";
  }
  return s + "quit\n";
}

// The "answer" lines of an event log, as they stand after "answer "; a cut-off last line is
// not one.
std::vector<std::string> answersIn(const std::string& log) {
  std::vector<std::string> answers;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (lines.eof() && !log.empty() && log.back() != '\n') break;
    // An answer held in memory is not acknowledged as on disk.
    if (const auto at = line.find(" answer ");
        at != std::string::npos && !line.ends_with(" kept=memory"))
      answers.push_back(line.substr(at + 8));
  }
  return answers;
}

// The answers kept in the store, written as the event log writes them.
std::vector<std::string> storedAnswers(const std::string& path, std::string& problem) {
  const auto stored = engine::readStoredAnswers(path, engine::kFirstChild);
  if (!stored) {
    problem = " the history cannot be read: " + stored.reason();
    return {};
  }
  std::vector<std::string> answers;
  for (const auto& a : stored.value())
    answers.push_back("game=" + std::to_string(a.game) + " asked=\"" + a.asked + "\" chosen=\"" +
                      a.chosen + "\" right=" + (a.right ? "1" : "0"));
  return answers;
}

TEST(KillDuringWrites, EveryAcknowledgedAnswerIsInTheHistoryAfterAKill) {
  constexpr int kAnswerRuns = 40;
  Folder folder;
  const auto script = (folder.path / "answers.script").string();
  std::ofstream(script) << answeringScript();
  const std::vector<std::string> game = {"--start", "Play4"};

  const auto whole = runProgram(script, (folder.path / "whole.sqlite").string(), Kill{}, game);
  ASSERT_FALSE(whole.killed) << "the uninterrupted run did not end";
  const auto sequence = answersIn(whole.log);
  ASSERT_GE(sequence.size(), 15u) << whole.log;
  std::string problem;
  ASSERT_EQ(storedAnswers((folder.path / "whole.sqlite").string(), problem), sequence);

  std::mutex lock;
  std::vector<std::string> failures;
  std::map<std::size_t, int> killedAfter;
  std::atomic<int> next{0};
  const auto work = [&](unsigned slot) {
    std::mt19937 random(slot * 104729 + 3);
    for (int i; (i = next++) < kAnswerRuns;) {
      const auto store = (folder.path / ("answers" + std::to_string(i) + ".sqlite")).string();
      Kill when;
      when.acknowledgement = " answer ";
      when.writes = std::uniform_int_distribution<std::size_t>(0, sequence.size() - 1)(random);
      when.after = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random));
      const auto run = runProgram(script, store, when, game);
      const auto acknowledged = answersIn(run.log);
      std::string why;
      const auto kept = storedAnswers(store, why);
      const bool prefix =
          kept.size() <= sequence.size() && std::equal(kept.begin(), kept.end(), sequence.begin());
      if (why.empty() &&
          (!prefix || kept.size() < acknowledged.size() || kept.size() > acknowledged.size() + 1))
        why = " " + std::to_string(kept.size()) + " answers kept of " +
              std::to_string(acknowledged.size()) + " acknowledged";
      std::lock_guard guard(lock);
      ++killedAfter[acknowledged.size()];
      if (!why.empty()) failures.push_back("run " + std::to_string(i) + ":" + why);
    }
  };
  std::vector<std::thread> slots;
  for (unsigned s = 0; s < kRunsAtOnce; ++s) slots.emplace_back(work, s);
  for (auto& t : slots) t.join();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
  EXPECT_GE(killedAfter.size(), 5u) << "the kills came at too few moments";
}

}  // namespace
