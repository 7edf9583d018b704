// A store written before answers and lesson items named their volume: every way the app takes
// such a file (opening it as its store, reading it for --progress, loading it as a progress
// copy, carrying it out of a damaged file) keeps every row, each as volume 1, and the store
// then takes rows of later volumes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sqlite_children.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_check.h"
#include "engine/store_file.h"
#include "engine/store_salvage.h"
#include "engine/store_tables.h"
#include "service_test_support.h"
#include "tests/support/sql_file.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// The tables as the version before volumes made them, with a setting, two answers and a
// lesson item.
constexpr const char* kOlderStore =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE history_schema(version INTEGER NOT NULL);"
    "CREATE TABLE history_answers(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " game INTEGER NOT NULL, asked TEXT NOT NULL, chosen TEXT NOT NULL,"
    " right INTEGER NOT NULL, seconds REAL NOT NULL);"
    "CREATE TABLE history_lesson_items(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " page INTEGER NOT NULL, item TEXT NOT NULL, automatic INTEGER NOT NULL);"
    "CREATE TABLE history_game_results(child INTEGER NOT NULL, at INTEGER NOT NULL,"
    " game INTEGER NOT NULL, score INTEGER NOT NULL, stars INTEGER NOT NULL);"
    "CREATE TABLE history_practice(child INTEGER NOT NULL, day TEXT NOT NULL,"
    " activity TEXT NOT NULL, seconds REAL NOT NULL, PRIMARY KEY(child, day, activity));"
    "CREATE TABLE history_clears(child INTEGER PRIMARY KEY, at INTEGER NOT NULL);"
    "INSERT INTO history_schema VALUES(1);"
    "INSERT INTO kv VALUES('belajar1', 1, 5);"
    "INSERT INTO history_answers VALUES(1, 100, 1, 'ba,ta,tsa', 'ba,ta,tsa', 1, 1.5);"
    "INSERT INTO history_answers VALUES(1, 101, 2, 'tsa,ta,ba', 'ta,ta,ba', 0, 2.5);"
    "INSERT INTO history_lesson_items VALUES(1, 90, 3, 'ja,tsa,ja', 0);";

// What both rows of the older file must read back as. The fields run time, game, asked, chosen,
// right, seconds, child, volume; the last has no column in the older table, so its 1 has to be
// supplied by the code that reads it.
const std::vector<AnswerRecord> kOlderAnswers = {
    {100, 1, "ba,ta,tsa", "ba,ta,tsa", true, 1.5, 1, 1},
    {101, 2, "tsa,ta,ba", "ta,ta,ba", false, 2.5, 1, 1},
};
// At 200 it is later than the older answers at 100 and 101, and it is recorded after them, so it
// comes last whether rows are read by time or by insertion.
const AnswerRecord kLaterVolume = {200, 3, "bi,bii,ba", "bi,bii,ba", true, 1.0, 1, 3};

// Asks SQLite directly, so that looking at the version does not go through the app's own opening
// code and change what is being measured. A missing table leaves no statement to step and gives
// -1; an empty table gives 0, because max() then returns one NULL row.
int schemaVersion(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT max(version) FROM history_schema", -1, &read, nullptr);
  const int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : -1;
  // The statement goes before the connection: sqlite3_close refuses to close while a statement is
  // still open.
  sqlite3_finalize(read);
  sqlite3_close(db);
  return version;
}

// Each test gets its own folder with the older file already written. `store` is only a path here;
// nothing exists there until a test makes it.
class OlderStore : public ::testing::Test {
 protected:
  OlderStore() { testing_support::executeSql(older, kOlderStore); }

  ScratchFolder folder;
  RecordingLog log;
  // Built from `folder`, so it must stay declared after it; the constructor's body then finds the
  // path ready.
  std::string older = (folder.path() / "older.sqlite").string();
  std::string store = (folder.path() / "store.sqlite").string();
};

TEST_F(OlderStore, ReadsAsItStandsWithEveryAnswerOfVolumeOneAndIsAStoreOfThisApp) {
  // Reading must leave the file alone. Its size can stay the same when a change fits into pages it
  // already has, so the schema version is checked below as well.
  const auto before = std::filesystem::file_size(older);
  EXPECT_EQ(readStoredAnswers(older, kFirstChild).value(), kOlderAnswers);
  // The older file has no table of children, so "Anak 1" is supplied on reading, and both answers
  // are counted as that child's.
  EXPECT_EQ(readStoredChildren(older).value(),
            (std::vector<StoredChild>{{{1, "Anak 1", 1}, kOlderAnswers.size()}}));
  EXPECT_EQ(std::filesystem::file_size(older), before);
  EXPECT_EQ(schemaVersion(older), 1);
  sqlite3* db = nullptr;
  sqlite3_open(older.c_str(), &db);
  // An empty reason means the file is accepted, even with its schema still at version 1.
  EXPECT_EQ(whyNotAStore(db), "");
  sqlite3_close(db);
}

// Each way the app brings the older file in, leaving its history in `store`.
struct Way {
  const char* name;
  // Called with nothing at `store`. It must leave `older` as it was, for the next way uses it
  // again, and must let go of `store` before it returns, because the test then opens that file
  // itself.
  std::function<void(const std::string& older, const std::string& store, Log& log)> bringIn;
};

// The first way only copies the bytes, so its upgrade happens when the test opens the store; the
// other two start from a store newly made by StoreFile and bring the rows into it.
const Way kWays[] = {
    {"opened as the store", [](const std::string& older, const std::string& store,
                               Log&) { std::filesystem::copy_file(older, store); }},
    {"loaded as a progress copy",
     [](const std::string& older, const std::string& store, Log& log) {
       StoreFile file(store, log);
       // A failed ASSERT leaves only this lambda; the loop in the test still goes on to its own
       // checks.
       ASSERT_TRUE(file.inFile());
       const auto loaded = file.importFrom(older);
       EXPECT_TRUE(loaded) << (loaded ? "" : loaded.reason());
     }},
    {"carried out of a damaged file",
     [](const std::string& older, const std::string& store, Log& log) {
       { StoreFile fresh(store, log); }
       // The StoreFile above lives only inside its braces, so the new store is already closed when
       // it is opened again here as a plain connection.
       sqlite3* from = nullptr;
       sqlite3* into = nullptr;
       sqlite3_open(older.c_str(), &from);
       sqlite3_open(store.c_str(), &into);
       const auto said = carryAppTables(from, into);
       // The counts are those of the rows inserted in kOlderStore: one in kv, two answers and one
       // lesson item.
       EXPECT_NE(said.find("carried 1 setting, 2 answers, 1 lesson item"), std::string::npos)
           << said;
       EXPECT_NE(said.find("not carried: nothing"), std::string::npos) << said;
       sqlite3_close(from);
       sqlite3_close(into);
     }},
};

// Runs the same checks after each way, so a row lost or given another volume by just one of them
// shows up under that way's name.
TEST_F(OlderStore, EveryWayInKeepsEveryRowAsVolumeOneAndTakesLaterVolumes) {
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.name);
    // The ways share one path, and copy_file throws if its target exists. SQLite's side files go
    // too, so that nothing written for the previous store is taken as part of the next; removing a
    // file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm", ".previous"})
      std::filesystem::remove(store + suffix);
    way.bringIn(older, store, log);
    {
      // One open file shared by settings, history and children. The block ends before the file is
      // read again by path, so the checks after it see what was really stored.
      auto file = std::make_shared<StoreFile>(store, log);
      SqliteStore settings(file);
      SqliteHistory history(file);
      SqliteChildren children(file, {});
      ASSERT_TRUE(history.inFile());
      // Everything the older store held is its one child's.
      EXPECT_EQ(children.all().value(), (std::vector<Child>{{1, "Anak 1", 1}}));
      EXPECT_EQ(settings.getInt("belajar1"), 5);
      EXPECT_EQ(history.answers(kFirstChild).value(), kOlderAnswers);
      const auto items = history.lessonItems(kFirstChild).value();
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0].item, "ja,tsa,ja");
      EXPECT_EQ(items[0].volume, 1);
      // Written through the same open history that has just returned the older rows, so the
      // upgraded table must take a volume other than 1 without being reopened.
      ASSERT_TRUE(history.recordAnswer(kLaterVolume));
      ASSERT_TRUE(history.recordLessonItem({300, 4, "bi,ba,bii", true, kFirstChild, 2}));
      EXPECT_EQ(history.lessonItems(kFirstChild).value().back().volume, 2);
    }
    auto expected = kOlderAnswers;
    expected.push_back(kLaterVolume);
    // Reads by path after the store is closed: the older two answers still say volume 1, and the
    // new one kept its 3.
    EXPECT_EQ(readStoredAnswers(store, kFirstChild).value(), expected);
    EXPECT_EQ(schemaVersion(store), 2);
  }
}

// Version 3 is one above the 2 that an upgraded store holds. Only the number is changed and the
// tables stay readable, so the refusal can come from nothing but the version.
TEST_F(OlderStore, AHistoryNewerThanThisVersionsIsStillRefused) {
  testing_support::executeSql(older, "UPDATE history_schema SET version = 3");
  EXPECT_FALSE(readStoredAnswers(older, kFirstChild));
  sqlite3* db = nullptr;
  sqlite3_open(older.c_str(), &db);
  EXPECT_NE(whyNotAStore(db).find("newer version"), std::string::npos);
  sqlite3_close(db);
}

}  // namespace
}  // namespace engine
