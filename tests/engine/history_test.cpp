// The history beside the settings: what is written reads back, in the file and in memory
// alike; a store from before the history keeps every key; broken or newer history tables
// cost the history only.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/memory_history.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "service_test_support.h"
#include "tests/support/sql_file.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// The last number is the child: the third answer is child 2's, the others child 1's. The fourth
// carries a quote and a statement, which must come back as plain text.
const std::vector<AnswerRecord> kAnswers = {
    {1766620800, 1, "ba,ta,tsa", "ba,ta,tsa", true, 1.25, 1},
    {1766620805, 2, "tsa,ta,ba", "ta,ta,ba", false, 3.5, 1},
    {1766620810, 4, "ha2,wa,ha2", "ha2,wa,ha2", true, 0.75, 2},
    {1766620815, 3, "a'); DROP TABLE kv; --", "", false, 0, 1},
};

// Runs `sql` on the file through a connection of the test's own.
struct Backend {
  // One way of keeping the history, with the name that ends the test's name.
  const char* name;
  std::function<std::unique_ptr<History>(const std::string& path, Log& log)> open;
  // Whether a second open on the same path finds the rows of the first. Tests use it to decide
  // whether reopening, or a second copy beside the first, makes sense.
  bool keepsAcrossOpens;
};

class EveryHistory : public ::testing::TestWithParam<Backend> {
 protected:
  // Must stay above `path`, which is built from it. The log is a member as well, so it outlives
  // any history that a test opens.
  ScratchFolder folder;
  RecordingLog log;
  std::string path = (folder.path() / "store.sqlite").string();
};

TEST_P(EveryHistory, WhatIsWrittenReadsBackPerChildOldestFirstUntilCleared) {
  // Passed as the time the practice began. No clear happens before these writes, so every second
  // counts in full.
  const std::int64_t kGathered = wallClockMilliseconds();
  auto history = GetParam().open(path, log);
  for (const auto& answer : kAnswers) ASSERT_TRUE(history->recordAnswer(answer));
  ASSERT_TRUE(history->recordLessonItem({100, 3, "ja,tsa,ja", true, 1}));
  ASSERT_TRUE(history->recordGameResult({200, 2, 80, 2, 1}));
  // Both go to the same day, activity and child and are added up in one row: 30 + 12.5 = 42.5.
  for (const double seconds : {30.0, 12.5})
    ASSERT_TRUE(history->addPractice({"2026-12-25", Activity::Game, seconds, 1}, kGathered));
  ASSERT_TRUE(history->addPractice({"2026-12-25", Activity::Lesson, 60, 1}, kGathered));
  ASSERT_TRUE(history->addPractice({"2026-12-24", Activity::Game, 5, 2}, kGathered));

  // Used on the history that wrote the rows and again on a reopened one. An ASSERT that fails in
  // here ends only the lambda, not the test.
  auto check = [&](History& h) {
    const auto first = h.answers(1);
    ASSERT_TRUE(first);
    // Child 1's answers in the order written. Index 2 is missing because it belongs to child 2.
    EXPECT_EQ(first.value(), (std::vector<AnswerRecord>{kAnswers[0], kAnswers[1], kAnswers[3]}));
    EXPECT_EQ(h.answers(2).value(), std::vector<AnswerRecord>{kAnswers[2]});
    ASSERT_EQ(h.lessonItems(1).value().size(), 1u);
    EXPECT_EQ(h.lessonItems(1).value()[0].item, "ja,tsa,ja");
    EXPECT_TRUE(h.lessonItems(1).value()[0].automatic);
    ASSERT_EQ(h.gameResults(1).value().size(), 1u);
    EXPECT_EQ(h.gameResults(1).value()[0].stars, 2);
    const auto days = h.practice(1).value();
    ASSERT_EQ(days.size(), 2u);
    for (const auto& day : days)
      EXPECT_EQ(day.seconds, day.activity == Activity::Game ? 42.5 : 60.0);
  };
  check(*history);
  if (GetParam().keepsAcrossOpens) {
    // Closes the first history before reopening, so what the next check reads can only come from
    // the file.
    history.reset();
    check(*GetParam().open(path, log));
    history = GetParam().open(path, log);
  }
  ASSERT_TRUE(history->clear(1));
  EXPECT_TRUE(history->answers(1).value().empty());
  EXPECT_TRUE(history->practice(1).value().empty());
  EXPECT_TRUE(history->gameResults(1).value().empty());
  // Clearing child 1 must leave child 2's answer where it is.
  EXPECT_EQ(history->answers(2).value().size(), 1u);
  EXPECT_TRUE(log.lines.empty());
}

// Another copy of the program clears the history while this one plays: what this one gathered
// before the clear is not added after it, what it gathered since is.
TEST_P(EveryHistory, PracticeGatheredBeforeAClearCountsOnlyFromTheClear) {
  auto history = GetParam().open(path, log);
  // In the file, another connection does the clearing, as a second running copy would. In memory
  // there is nothing to share, so the history clears itself.
  const auto other = GetParam().keepsAcrossOpens ? GetParam().open(path, log) : nullptr;
  History& clearing = other ? *other : *history;
  const char* day = "2026-12-25";
  // Written before the clear, so these 40 s must be gone afterwards.
  ASSERT_TRUE(history->addPractice({day, Activity::Game, 40, 1}, wallClockMilliseconds()));
  // 25 s of play, written only after the clear.
  const auto playedSince = wallClockMilliseconds() - 25'000;
  // The exact time of the clear is not known to the test, so it is enclosed between this reading
  // and `afterClear`.
  const auto beforeClear = wallClockMilliseconds();
  ASSERT_TRUE(clearing.clear(1));
  const auto afterClear = wallClockMilliseconds();
  // Claims 25 s, but only the part after the clear may count. If `written` is 30 ms later than
  // `beforeClear`, at most 0.03 s may be added.
  ASSERT_TRUE(history->addPractice({day, Activity::Game, 25, 1}, playedSince));
  const auto written = wallClockMilliseconds();
  // Began after the clear, so all 12 s count.
  ASSERT_TRUE(history->addPractice({day, Activity::Lesson, 12, 1}, afterClear));
  // Child 2 was not cleared, so its 5 s count in full although they began before child 1's clear.
  ASSERT_TRUE(history->addPractice({day, Activity::Game, 5, 2}, playedSince));  // another child

  const auto days = history->practice(1).value();
  // A game row is expected even though next to nothing of its time counts.
  ASSERT_EQ(days.size(), 2u);
  for (const auto& d : days) {
    if (d.activity == Activity::Lesson)
      EXPECT_EQ(d.seconds, 12);
    else
      EXPECT_LE(d.seconds, static_cast<double>(written - beforeClear) / 1000);
  }
  ASSERT_EQ(history->practice(2).value().size(), 1u);
  EXPECT_EQ(history->practice(2).value()[0].seconds, 5);
  EXPECT_TRUE(log.lines.empty());
}

// Runs the EveryHistory tests on both ways of keeping the history, so the two have to behave
// alike.
INSTANTIATE_TEST_SUITE_P(
    Backends, EveryHistory,
    ::testing::Values(Backend{"File",
                              [](const std::string& path, Log& log) -> std::unique_ptr<History> {
                                // Opened before the insert below because opening creates the
                                // `children` table. The insert ignores a child already there,
                                // since the tests open the same path more than once.
                                auto history = std::make_unique<SqliteHistory>(path, log);
                                // The file keeps rows only of the children it lists.
                                testing_support::executeSql(
                                    path,
                                    "INSERT OR IGNORE INTO children(number, name, character)"
                                    " VALUES(2, 'Anak 2', 2)");
                                return history;
                              },
                              true},
                      Backend{"Memory",
                              [](const std::string&, Log&) -> std::unique_ptr<History> {
                                return std::make_unique<headless::MemoryHistory>();
                              },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

class HistoryFile : public ::testing::Test {
 protected:
  // A store as the version before the history wrote it: settings only.
  void writeSettings() {
    // A local, so the file is closed again when the function returns and the test that follows
    // opens it afresh.
    SqliteStore store(path, log);
    store.setBool("awal", true);
    store.setInt("bermain2", 7);
  }
  // Opens the file anew, so it checks what is stored and not what a history object still holds.
  void expectSettingsKept() {
    SqliteStore store(path, log);
    EXPECT_TRUE(store.getBool("awal"));
    EXPECT_EQ(store.getInt("bermain2"), 7);
  }

  ScratchFolder folder;
  RecordingLog log;
  std::string path = (folder.path() / "store.sqlite").string();
};

TEST_F(HistoryFile, AStoreFromBeforeTheHistoryGetsItsTablesAndKeepsEveryKey) {
  writeSettings();
  {
    SqliteHistory history(path, log);
    EXPECT_TRUE(history.inFile());
    EXPECT_TRUE(history.answers(1).value().empty());
    EXPECT_TRUE(history.recordAnswer(kAnswers[0]));
  }
  expectSettingsKept();
  // Read after the history above has closed, straight from the file.
  EXPECT_EQ(readStoredAnswers(path, 1).value(), std::vector<AnswerRecord>{kAnswers[0]});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(HistoryFile, HistoryTablesOfAnotherShapeAreKeptAsideAndANewerHistoryIsLeftAlone) {
  struct Case {
    const char* name;
    const char* sql;
    const char* keptAside;  // the table the odd one is renamed to; none: left as it is
  };
  // Tables of a wrong shape are renamed and new ones made, so the history stays in the file. A
  // version of 3 counts as newer: nothing is renamed, and the session's history lives in memory.
  const Case cases[] = {
      {"answers table of another shape",
       "INSERT INTO history_answers_odd VALUES('an odd row');"
       "DROP TABLE history_answers; ALTER TABLE history_answers_odd RENAME TO history_answers;",
       "history_answers_kept_aside"},
      {"schema table without its column",
       "DROP TABLE history_schema; CREATE TABLE history_schema(x);", "history_schema_kept_aside"},
      {"a newer version's history", "UPDATE history_schema SET version = 3;", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    log.lines.clear();
    // Must come before the case's SQL, which drops or changes history tables that have to be there
    // already.
    writeSettings();
    testing_support::executeSql(path, std::string("CREATE TABLE history_answers_odd(x);") + c.sql);
    {
      SqliteHistory history(path, log);
      // `keptAside` also tells which outcome is due: a table name means that the history is in the
      // file, null that it is not.
      EXPECT_EQ(history.inFile(), c.keptAside != nullptr);
      EXPECT_TRUE(history.recordAnswer(kAnswers[1]));
      // Holds in every case, because a session reads back its own answers whether they went to the
      // file or to memory.
      EXPECT_EQ(history.answers(1).value(), std::vector<AnswerRecord>{kAnswers[1]});
    }
    ASSERT_GE(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.keptAside ? c.keptAside : "newer version"), std::string::npos)
        << log.lines[0];
    expectSettingsKept();
    const auto stored = readStoredAnswers(path, 1);
    // Reading a newer history is refused and does not come back as an empty list, so a caller can
    // tell the two apart.
    EXPECT_EQ(stored.ok(), c.keptAside != nullptr);
    // Only the first case has the odd answers table, so only there can the renamed one be looked
    // into.
    if (c.keptAside && std::string(c.keptAside) == "history_answers_kept_aside") {
      EXPECT_EQ(stored.value(), std::vector<AnswerRecord>{kAnswers[1]});
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      sqlite3_stmt* read = nullptr;
      sqlite3_prepare_v2(db, "SELECT x FROM history_answers_kept_aside", -1, &read, nullptr);
      // The row put in before the rename must still be there: keeping a table aside loses none of
      // its contents.
      ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "an odd row");
      sqlite3_finalize(read);
      sqlite3_close(db);
    }
  }
}

TEST_F(HistoryFile, ReadingAStoreChangesNothingAndSaysWhyItCannot) {
  EXPECT_FALSE(readStoredAnswers(path, 1));  // nothing there yet
  // SQLite creates a missing file on an ordinary open, so a read that left one behind would show
  // here.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(readStoredAnswers(folder.path().string(), 1));
  writeSettings();
  const auto before = std::filesystem::file_size(path);
  // A store without answers gives an empty list and not a failure, unlike the missing file above.
  EXPECT_TRUE(readStoredAnswers(path, 1).value().empty());
  EXPECT_EQ(std::filesystem::file_size(path), before);
  // 4096 bytes of 'x' lack the header that SQLite expects, so the file exists but is no database.
  const auto garbage = folder.write("garbage.sqlite", std::string(4096, 'x'));
  const auto unreadable = readStoredAnswers(garbage, 1);
  ASSERT_FALSE(unreadable);
  EXPECT_NE(unreadable.reason().find("garbage.sqlite"), std::string::npos);
}

TEST_F(HistoryFile, APathThatIsNoFileKeepsTheHistoryInMemory) {
  // The path is the folder itself, which SQLite cannot open as a file.
  SqliteHistory history(folder.path().string(), log);
  EXPECT_FALSE(history.inFile());
  EXPECT_TRUE(history.recordAnswer(kAnswers[0]));
  EXPECT_EQ(history.answers(1).value().size(), 1u);
  // One line for the failed open, and none for the answer recorded afterwards.
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(HistoryFile, AWriteCutShortByAKillIsRolledBackAndTheAnswersBeforeItRead) {
  { SqliteHistory(path, log).recordAnswer(kAnswers[0]); }
  // Another program, killed in the middle of a long write that had already reached the file.
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // With so small a cache SQLite has to move changed pages to the log before any commit, which
    // is what leaves a half-done write on disk.
    sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN;", nullptr, nullptr, nullptr);
    // Each row holds 400 characters of hex, so 2000 rows come to about 800 kB, far more than the
    // cache takes.
    for (int i = 0; i < 2000; ++i)
      sqlite3_exec(db,
                   "INSERT INTO history_answers VALUES(1, 0, 1, hex(randomblob(200)), '', 0, 0, 1)",
                   nullptr, nullptr, nullptr);
    _exit(0);  // as a kill would: no commit, no rollback, the frames left in the log
  }
  int status = 0;
  // The writer must have ended before the file is read, or this would test a write still going on.
  waitpid(child, &status, 0);
  // Makes sure that uncommitted pages did reach the disk. With an empty log the check below would
  // pass without proving anything.
  ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
  const auto stored = readStoredAnswers(path, 1);
  ASSERT_TRUE(stored) << stored.reason();
  EXPECT_EQ(stored.value(), std::vector<AnswerRecord>{kAnswers[0]});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(HistoryFile, AnotherCopyInTheMiddleOfAWriteDoesNotStopTheAnswersBeingRead) {
  SqliteStore store(path, log);
  SqliteHistory history(path, log);
  ASSERT_TRUE(history.recordAnswer(kAnswers[0]));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, and the inserted row stays uncommitted while the
  // read below runs.
  ASSERT_EQ(sqlite3_exec(other,
                         "BEGIN IMMEDIATE; INSERT INTO history_answers"
                         " VALUES(1, 0, 1, 'ba', 'ta', 0, 0, 1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto stored = readStoredAnswers(path, 1);
  sqlite3_close(other);  // its write never committed
  ASSERT_TRUE(stored) << stored.reason();
  // Only the committed answer is seen: the reader neither waits for the open write nor picks up
  // its row.
  EXPECT_EQ(stored.value(), std::vector<AnswerRecord>{kAnswers[0]});
  EXPECT_EQ(history.answers(1).value(), std::vector<AnswerRecord>{kAnswers[0]});
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(HistoryFile, AnotherCopyHoldingTheFileAtLaunchLeavesTheHistoryInMemoryAndTheFileAsItIs) {
  writeSettings();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Holds the write lock without changing anything, so whatever differs in the file afterwards
  // would come from the history.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    SqliteHistory history(path, log);
    EXPECT_FALSE(history.inFile());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("another copy"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(history.recordAnswer(kAnswers[0]));
    EXPECT_EQ(history.answers(1).value(), std::vector<AnswerRecord>{kAnswers[0]});
  }
  // Lets go of the lock, so the checks below can open the file normally.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The answer recorded above lived only in memory and ended with its history. It is not written
  // late, even though the lock is free again.
  EXPECT_TRUE(readStoredAnswers(path, 1).value().empty());
  expectSettingsKept();
}

}  // namespace
}  // namespace engine
