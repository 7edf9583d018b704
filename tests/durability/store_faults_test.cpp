// What can be wrong with the store file, one row each, met by the real program while a child
// plays the bubble grid in three stretches of taps, the fault coming, going or staying between
// them. For every row: what the child played is in the file at the end, or the last line says
// it is kept only in memory; every `answer` line without " kept=memory" is in the history;
// nothing else in the folder changes; and the file holds what the `store set` lines say.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/full_disk.h"
#include "engine/sqlite_history.h"
#include "tests/support/sql_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTapsAStretch = 10;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The program under test; HIJAIYAH_PROGRAM names another build of it, to measure that one in
// the same run.
std::string program() {
  const char* other = std::getenv("HIJAIYAH_PROGRAM");
  return other && *other ? other : HIJAIYAH_BINARY;
}

// The program in line-by-line mode, fed a stretch of taps at a time.
class Program {
 public:
  explicit Program(const std::string& store) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {program(), "--headless", "--script", "-",
                                     "--store", store,        "--start",  "Play4"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Program() { finish(); }

  // Sends the next stretch of taps and waits until the program has carried them out.
  void playAStretch() {
    std::string lines;
    // Each bubble by its name, wherever the grid sets it, and each tap after the feedback of
    // the one before (a wrong one's correction reads the right answer too), so that every tap
    // on a bubble still there is an answer.
    for (int i = 0; i < kTapsAStretch; ++i, ++taps_)
      lines += "tap angka_" + std::to_string(taps_ % 15) + "\nwait 3.5\n";
    if (sent_ == 0) lines = "wait 4\n" + lines;
    sent_ += static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    if (write(in_, lines.data(), lines.size()) < 0) return;
    readUntil(" done " + std::to_string(sent_) + "\n");
  }

  // Ends the program; its whole event log.
  const std::string& finish() {
    if (in_ >= 0) {
      const std::string quit = "quit\n";
      if (write(in_, quit.data(), quit.size()) < 0) {
      }
      close(in_);
      in_ = -1;
      readUntil({});
      close(out_);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    return log_;
  }

 private:
  void readUntil(const std::string& mark) {
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    char buffer[4096];
    while (mark.empty() || log_.find(mark) == std::string::npos) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        return;
      }
      pollfd ready{out_, POLLIN, 0};
      if (poll(&ready, 1, 1000) <= 0) continue;
      const auto got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return;
      log_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int taps_ = 0;
  int sent_ = 0;
  std::string log_;
};

std::optional<std::int64_t> storedValue(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1 AND typeof(value) = 'integer'", -1,
                     &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::optional<std::int64_t> value;
  if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

// Another copy of the program in the middle of a long write, from when it takes the file until
// it lets go.
class Holder {
 public:
  explicit Holder(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  }
  ~Holder() {
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

// Where a case plays: a folder of its own (a small file system of its own when the case needs
// one), the store in it, and whatever holds the fault in place.
struct Scene {
  fs::path folder;
  std::string store;
  testing_support::FullDisk* disk = nullptr;
  std::unique_ptr<Holder> holder;
};

enum class Ends { InTheFile, SaidInMemory };

struct Fault {
  const char* label;
  bool needsItsOwnDisk;
  // Puts the fault in place before the session; why it cannot be here, if it cannot.
  std::function<std::string(Scene&)> before;
  std::function<void(Scene&)> midway;  // after the first stretch
  std::function<void(Scene&)> later;   // after the second
  Ends ends;
  bool setsAside;
  // What else the case must leave; nothing when empty.
  std::function<void(const Scene&, const std::vector<std::string>& storeLines)> leaves = {};
};

void nothing(Scene&) {}

std::string none(Scene&) {
  return {};
}

// Overwrites one leaf page in the middle of the answers with noise, as a failing disk would.
std::string damageALeafOfTheAnswers(Scene& scene) {
  std::string sql = "INSERT INTO history_answers SELECT * FROM history_answers;";
  std::string doubled;
  for (int i = 0; i < 10; ++i) doubled += sql;
  testing_support::executeSql(scene.store,
                              doubled);  // 2^10 times the answers: about three thousand
  sqlite3* db = nullptr;
  sqlite3_open(scene.store.c_str(), &db);
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT pageno FROM dbstat WHERE name = 'history_answers' AND"
                         " pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 5",
                         -1, &select, nullptr) != SQLITE_OK)
    return "this SQLite cannot list its pages";
  const std::int64_t page =
      sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : 0;
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (page == 0) return "the answers take too few pages";
  std::fstream file(scene.store, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp((page - 1) * 4096 + 8);
  for (int i = 0; i < 200; ++i) file.put(static_cast<char>(0xa5));
  return {};
}

const Fault kFaults[] = {
    {"read_only", true,
     [](Scene& s) {
       return ::mount(nullptr, s.folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                  ? ""
                  : "cannot make the small disk read-only";
     },
     nothing, nothing, Ends::SaidInMemory, false},
    {"busy_at_launch", false,
     [](Scene& s) {
       s.holder = std::make_unique<Holder>(s.store);
       return std::string();
     },
     [](Scene& s) { s.holder.reset(); }, nothing, Ends::InTheFile, false},
    {"busy_mid_session", false, none,
     [](Scene& s) { s.holder = std::make_unique<Holder>(s.store); },
     [](Scene& s) { s.holder.reset(); }, Ends::InTheFile, false},
    {"full_disk_then_freed", true, none, [](Scene& s) { s.disk->fill(); },
     [](Scene& s) { fs::remove(s.folder / "filler"); }, Ends::InTheFile, false},
    {"damaged_page", false, damageALeafOfTheAnswers, nothing, nothing, Ends::InTheFile, true},
    {"bad_value", false,
     [](Scene& s) {
       testing_support::executeSql(s.store,
                                   "UPDATE kv SET value = 3 WHERE key = 'peci1';"
                                   "UPDATE kv SET value = zeroblob(4000000) WHERE key = 'awal'");
       return std::string();
     },
     nothing, nothing, Ends::InTheFile, false,
     [](const Scene& s, const std::vector<std::string>&) {
       // The value that does not read is set again; the costume chosen stays.
       EXPECT_EQ(storedValue(s.store, "awal"), 1);
       EXPECT_EQ(storedValue(s.store, "peci1"), 3);
     }},
    {"wrong_column", false,
     [](Scene& s) {
       testing_support::executeSql(s.store,
                                   "ALTER TABLE history_answers RENAME COLUMN chosen TO picked");
       return std::string();
     },
     nothing, nothing, Ends::InTheFile, false,
     [](const Scene& s, const std::vector<std::string>&) {
       // The odd table is kept aside with its rows; only it was made afresh.
       sqlite3* db = nullptr;
       sqlite3_open_v2(s.store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
       sqlite3_stmt* count = nullptr;
       sqlite3_prepare_v2(db, "SELECT count(*) FROM history_answers_kept_aside", -1, &count,
                          nullptr);
       EXPECT_EQ(count ? sqlite3_step(count) : SQLITE_ERROR, SQLITE_ROW) << sqlite3_errmsg(db);
       EXPECT_GE(sqlite3_column_int(count, 0), 3);
       sqlite3_finalize(count);
       sqlite3_close(db);
     }},
    {"link_to_a_database", false,
     [](Scene& s) {
       testing_support::executeSql((s.folder / "other.sqlite").string(),
                                   "CREATE TABLE notes(text); INSERT INTO notes "
                                   "VALUES('mine')");
       fs::remove(s.store);
       fs::create_symlink(s.folder / "other.sqlite", s.store);
       return std::string();
     },
     nothing, nothing, Ends::SaidInMemory, false},
    {"dangling_link", false,
     [](Scene& s) {
       fs::remove(s.store);
       fs::create_symlink(s.folder / "elsewhere.sqlite", s.store);
       return std::string();
     },
     nothing, nothing, Ends::SaidInMemory, false},
    {"trigger", false,
     [](Scene& s) {
       testing_support::executeSql(s.store,
                                   "CREATE TRIGGER swallow AFTER INSERT ON history_answers BEGIN"
                                   " DELETE FROM history_answers; END");
       return std::string();
     },
     nothing, nothing, Ends::SaidInMemory, false},
    {"view", false,
     [](Scene& s) {
       testing_support::executeSql(s.store,
                                   "ALTER TABLE history_answers RENAME TO answers_before;"
                                   "CREATE VIEW history_answers AS SELECT * FROM answers_before");
       return std::string();
     },
     nothing, nothing, Ends::SaidInMemory, false},
    {"newer_schema", false,
     [](Scene& s) {
       testing_support::executeSql(s.store, "UPDATE history_schema SET version = 3");
       return std::string();
     },
     nothing, nothing, Ends::SaidInMemory, false},
};

// Every entry of the folder but SQLite's shared-memory index (which a reader changes), with
// what it holds or where it points.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    if (name.ends_with("-shm")) continue;
    entries[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                       : contents(entry.path());
  }
  return entries;
}

struct Told {
  std::vector<std::string> answers;            // every answer line, as it stands after "answer "
  std::vector<bool> inMemory;                  // whether each ended with " kept=memory"
  std::size_t heldAtTheEnd = 0;                // answers the last line says are kept only in memory
  std::map<std::string, std::string> lastSet;  // each key's last "store set" value on disk
  std::vector<std::string> storeLines;         // the lines about the store file
};

Told readLog(const std::string& log) {
  Told told;
  std::istringstream lines(log);
  const std::regex held(R"re((\d+) answers?, .* kept only in memory)re");
  for (std::string line; std::getline(lines, line);) {
    const bool memory = line.ends_with(" kept=memory");
    if (memory) line.resize(line.size() - 12);
    // "T answer ...": the kind is the second word (a log line may hold the word too).
    if (const auto at = line.find(' '); line.compare(at, 8, " answer ") == 0) {
      told.answers.push_back(line.substr(at + 8));
      told.inMemory.push_back(memory);
    } else if (const auto set = line.find(" store set "); set != std::string::npos) {
      const auto assignment = line.substr(set + 11);
      const auto equals = assignment.find('=');
      if (!memory)
        told.lastSet[assignment.substr(0, equals)] = assignment.substr(equals + 1);
      else
        told.lastSet.erase(assignment.substr(0, equals));
    } else if (line.find(" log \"store") != std::string::npos ||
               line.find(" store ") != std::string::npos) {
      told.storeLines.push_back(line);
      std::smatch found;
      if (std::regex_search(line, found, held)) told.heldAtTheEnd = std::stoul(found[1]);
    }
  }
  return told;
}

std::vector<std::string> answersIn(const std::string& store) {
  std::vector<std::string> answers;
  const auto stored = engine::readStoredAnswers(store, engine::kFirstChild);
  if (!stored) return answers;
  for (const auto& a : stored.value())
    answers.push_back("game=" + std::to_string(a.game) + " asked=\"" + a.asked + "\" chosen=\"" +
                      a.chosen + "\" right=" + (a.right ? "1" : "0"));
  return answers;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += "\n  " + line;
  return all;
}

class StoreFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(StoreFaults, WhatTheChildPlayedIsInTheFileOrSaidToBeInMemory) {
  const auto& fault = GetParam();
  std::unique_ptr<testing_support::FullDisk> disk;
  std::string pattern = ::testing::TempDir() + "hijaiyah-faults-XXXXXX";
  const fs::path scratch = mkdtemp(pattern.data());
  Scene scene;
  scene.folder = scratch;
  scene.store = (scratch / "store.sqlite").string();
  if (fault.needsItsOwnDisk) {
    disk = std::make_unique<testing_support::FullDisk>(2048);
    if (!disk->mounted()) GTEST_SKIP() << disk->whyNot();
    scene.folder = disk->path();
    scene.store = (disk->path() / "store.sqlite").string();
    scene.disk = disk.get();
  }
  // A child's earlier session: the first launch, a game and its answers.
  {
    Program earlier(scene.store);
    earlier.playAStretch();
    ASSERT_GE(answersIn(scene.store).size(), 3u) << earlier.finish();
  }
  const auto playedBefore = storedValue(scene.store, "bermain4").value_or(0);
  // The same session on a sound copy of that store: how many answers the child gives.
  std::size_t played = 0;
  {
    fs::create_directory(scratch / "twin");
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(scene.store + suffix))
        fs::copy_file(scene.store + suffix,
                      scratch / "twin" / (std::string("store.sqlite") + suffix));
    Program twin((scratch / "twin" / "store.sqlite").string());
    for (int stretch = 0; stretch < 3; ++stretch) twin.playAStretch();
    played = readLog(twin.finish()).answers.size();
  }
  if (const auto why = fault.before(scene); !why.empty()) GTEST_SKIP() << why;
  const auto answersBefore = answersIn(scene.store);
  const auto before = snapshot(scene.folder);

  Program session(scene.store);
  session.playAStretch();
  fault.midway(scene);
  session.playAStretch();
  fault.later(scene);
  session.playAStretch();
  const auto told = readLog(session.finish());
  scene.holder.reset();
  auto after = snapshot(scene.folder);
  if (fault.needsItsOwnDisk)
    ::mount(nullptr, scene.folder.c_str(), nullptr, MS_REMOUNT, nullptr);  // read-write again
  SCOPED_TRACE("the store's lines:" + joined(told.storeLines));

  const auto answersAfter = fs::is_symlink(scene.store) ? answersBefore : answersIn(scene.store);
  {
    // The figures of the case, for comparing builds: answers played, answer lines that claim
    // the disk, the answers in the file afterwards of this session, and those said in memory.
    std::size_t claimed = 0;
    for (bool memory : told.inMemory) claimed += memory ? 0 : 1;
    const auto gained =
        answersAfter.size() > answersBefore.size() ? answersAfter.size() - answersBefore.size() : 0;
    std::printf(
        "%s: %zu answers played, %zu answer lines, %zu of them claim the disk, %zu more in the "
        "file, %zu said in memory, %zu lines about the store\n",
        fault.label, played, told.answers.size(), claimed, gained, told.heldAtTheEnd,
        told.storeLines.size());
    for (const auto& line : told.storeLines) std::printf("  %s\n", line.c_str());
  }
  // Every answer the child gave has its line.
  ASSERT_GE(played, 5u);
  ASSERT_EQ(told.answers.size(), played);
  // The answers of this session that reached the file are the last ones in it, in order; the
  // rest are said to be only in memory.
  const std::size_t inTheFile = told.answers.size() - told.heldAtTheEnd;
  ASSERT_GE(answersAfter.size(), inTheFile);
  const std::vector<std::string> tail(answersAfter.end() - static_cast<long>(inTheFile),
                                      answersAfter.end());
  EXPECT_EQ(tail, std::vector<std::string>(told.answers.begin(),
                                           told.answers.begin() + static_cast<long>(inTheFile)));
  for (std::size_t i = inTheFile; i < told.answers.size(); ++i)
    EXPECT_TRUE(told.inMemory[i]) << "an answer said to be on disk is not: " << told.answers[i];
  if (fault.ends == Ends::InTheFile) {
    EXPECT_EQ(told.heldAtTheEnd, 0u);
    // Counters count as steps: this session's game is one more play.
    EXPECT_EQ(storedValue(scene.store, "bermain4").value_or(0), playedBefore + 1);
    for (const auto& [key, value] : told.lastSet) {
      const auto stored = storedValue(scene.store, key);
      EXPECT_EQ(stored ? std::to_string(*stored) : "none", value == "true"    ? "1"
                                                           : value == "false" ? "0"
                                                                              : value)
          << key;
    }
  } else {
    EXPECT_EQ(inTheFile, 0u);
    EXPECT_TRUE(std::all_of(told.inMemory.begin(), told.inMemory.end(), [](bool b) { return b; }));
  }

  // Nothing else in the folder changes: only the store itself takes the session, and a damaged
  // one is kept aside beside it.
  if (fault.leaves) fault.leaves(scene, told.storeLines);
  for (const auto& [name, what] : before) {
    if (fault.ends == Ends::InTheFile && name.starts_with("store.sqlite") &&
        !name.starts_with("store.sqlite.corrupt"))
      continue;
    if (fault.setsAside && name == "store.sqlite") {
      EXPECT_EQ(after["store.sqlite.corrupt"], what) << "the damaged file is kept as it was";
      continue;
    }
    EXPECT_TRUE(after.count(name) && after[name] == what) << name << " changed";
  }
  for (const auto& [name, what] : after) {
    const bool expected = before.count(name) ||
                          (fault.setsAside && name.starts_with("store.sqlite.corrupt")) ||
                          (fault.ends == Ends::InTheFile && name.starts_with("store.sqlite-"));
    EXPECT_TRUE(expected) << name << " is new";
  }
  disk.reset();
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
