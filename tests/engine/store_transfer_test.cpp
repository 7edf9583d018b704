// The whole store written out as one file and a file from elsewhere put in its place: what a
// copy holds, which files are refused (leaving the store as it was, byte for byte), and the
// store set aside by a load brought back.
#include "engine/store_transfer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sqlite_children.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "service_test_support.h"
#include "tests/support/file_bytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// Works through a plain SQLite connection instead of the engine's own classes, so a test can give
// a file a schema or version those classes would not write themselves. A statement that fails is
// reported with its SQL, and the connection is still closed because EXPECT carries on.
void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// A store file and the two services that share it, as the program holds them.
struct OpenStore {
  // Members are initialised in the order they are declared, so `file` must stay first: the three
  // services are built from it.
  OpenStore(const std::string& path, Log& log)
      : file(std::make_shared<StoreFile>(path, log)),
        store(file),
        history(file),
        children(file, {}) {}
  // Shared by the services, which is why a test can import through `file` and then read the new
  // contents from the same `store`, `history` and `children`.
  std::shared_ptr<StoreFile> file;
  SqliteStore store;
  SqliteHistory history;
  SqliteChildren children;
};

// A setting and an answer for each of two children, `mark` telling one store from another.
void fill(OpenStore& s, int mark) {
  // A failed ASSERT here leaves only `fill`; the calling test goes on with a partly filled store
  // and is still marked as failed.
  ASSERT_TRUE(s.store.setInt("belajar1", mark));
  // The second child is added only while fewer than two are listed, so filling a store that
  // already has both adds no third.
  if (s.children.all().value().size() < 2) {
    ASSERT_TRUE(s.children.add("Anak 2", 2));
  }
  for (int child : {1, 2}) {
    AnswerRecord answer;
    // The time carries the mark, so answers from differently marked stores never compare equal:
    // mark 1 gives 1001, mark 4 gives 1004.
    answer.when = 1000 + mark;
    answer.game = child;
    answer.asked = "ba";
    // An even mark makes a right answer ("ba" for "ba"), an odd one a wrong answer ("ta" for
    // "ba").
    answer.chosen = mark % 2 ? "ta" : "ba";
    answer.right = mark % 2 == 0;
    answer.seconds = 1.5;
    answer.child = child;
    ASSERT_TRUE(s.history.recordAnswer(answer));
  }
}

std::vector<AnswerRecord> answersOf(OpenStore& s, int child) {
  auto read = s.history.answers(child);
  // A failed read is recorded as a test failure and then yields an empty list, so `value()` is not
  // called on a failed result.
  EXPECT_TRUE(read) << (read ? "" : read.reason());
  return read ? read.value() : std::vector<AnswerRecord>{};
}

// GoogleTest builds a new fixture for each test, so file names need to be unique only within one
// test. The folder and log outlive the stores opened in a test's body.
class WholeStore : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RecordingLog log;
  std::string at(const std::string& name) const { return (folder.path() / name).string(); }

  // A copy exported from a store of its own, marked `mark`.
  std::string exported(const std::string& name, int mark) {
    // Local to this call, so the source store is gone before the caller touches the copy. It lives
    // beside it: "first.sqlite" comes from "first.sqlite.store".
    OpenStore other(at(name + ".store"), log);
    fill(other, mark);
    const std::string copy = at(name);
    // EXPECT, since ASSERT cannot be used in a function that returns a value. `name` must be
    // unused, as an export onto an existing file is refused.
    EXPECT_TRUE(other.file->exportTo(copy));
    return copy;
  }
};

TEST_F(WholeStore, ACopyIsOnePlainFileWithEverySettingAndEveryChildsAnswers) {
  OpenStore source(at("store.sqlite"), log);
  fill(source, 7);
  const std::string copy = at("copy.sqlite");
  ASSERT_TRUE(source.file->exportTo(copy));
  // Alone in another folder, without anything beside it, as a download arrives.
  fs::create_directories(at("elsewhere"));
  const std::string moved = at("elsewhere/moved.sqlite");
  fs::copy_file(copy, moved);
  // Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 means a rollback
  // journal, 2 a write-ahead log.
  const std::string header = testing_support::fileBytes(moved).substr(18, 2);
  EXPECT_EQ(header, std::string("\x01\x01", 2)) << "a copy must not need a log beside it";
  OpenStore read(moved, log);
  EXPECT_EQ(read.store.getInt("belajar1"), 7);
  for (int child : {1, 2}) EXPECT_EQ(answersOf(read, child), answersOf(source, child));
}

TEST_F(WholeStore, ACopyNeverReplacesAFileAlreadyThere) {
  OpenStore source(at("store.sqlite"), log);
  fill(source, 1);
  const std::string taken = at("taken.sqlite");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // export is tried.
  std::ofstream(taken) << "a parent's own file";
  EXPECT_FALSE(source.file->exportTo(taken));
  EXPECT_EQ(testing_support::fileBytes(taken), "a parent's own file");
}

struct Candidate {
  const char* what;
  // Makes the file to load from a good copy at `copy`; returns its path.
  std::function<std::string(const std::string& copy)> make;
  bool loads;
  std::vector<int> children = {1, 2};  // listed once it is loaded
};

std::string replaced(const std::string& copy, const std::string& bytes) {
  std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
  return copy;
}

std::string changed(const std::string& copy, const std::string& sql) {
  runSql(copy, sql);
  return copy;
}

TEST_F(WholeStore, OnlyAStoreOfThisAppIsLoadedAndARefusedFileChangesNothing) {
  const Candidate candidates[] = {
      {"a good copy", [](const std::string& copy) { return copy; }, true},
      {"a picture",
       [](const std::string& copy) {
         // The length 16 is passed because the signature holds zero bytes; without it the string
         // would end after the first 8.
         return replaced(
             copy, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\x7f'));
       },
       false},
      {"a copy cut short",
       [](const std::string& copy) {
         // Keeps the first 12288 bytes, so the SQLite header survives and only what follows is
         // lost.
         return replaced(copy, testing_support::fileBytes(copy).substr(0, 3 * 4096));
       },
       false},
      {"an empty file", [](const std::string& copy) { return replaced(copy, ""); }, false},
      {"a copy with a trigger",
       [](const std::string& copy) {
         // Left in a loaded store, this trigger would wipe every answer the next time a setting
         // was inserted.
         return changed(copy,
                        "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM history_answers; "
                        "END");
       },
       false},
      {"a copy with a view",
       [](const std::string& copy) {
         return changed(copy, "CREATE VIEW v AS SELECT * FROM history_answers");
       },
       false},
      {"a copy of a newer version",
       [](const std::string& copy) {
         return changed(copy, "UPDATE history_schema SET version = 99");
       },
       false},
      {"a copy without the history",
       [](const std::string& copy) { return changed(copy, "DROP TABLE history_answers"); }, false},
      {"a copy with pages of another size",
       [](const std::string& copy) { return changed(copy, "PRAGMA page_size = 8192; VACUUM"); },
       false},
      {"a copy whose settings are of another shape",
       [](const std::string& copy) { return changed(copy, "ALTER TABLE kv ADD COLUMN note TEXT"); },
       false},
      {"a copy from before children had names",
       [](const std::string& copy) {
         // Child 2's answers go too, leaving only what a store with a single child would hold;
         // after loading, child 1 alone is listed.
         return changed(copy, "DROP TABLE children; DELETE FROM history_answers WHERE child = 2");
       },
       true,
       {1}},
      {"a copy whose children are of another shape",
       [](const std::string& copy) {
         return changed(copy, "ALTER TABLE children ADD COLUMN note TEXT");
       },
       false},
  };
  for (const auto& candidate : candidates) {
    SCOPED_TRACE(candidate.what);
    // The index comes from the element's address, so the loop must iterate by reference. The third
    // candidate gets "case-2", which keeps the files of each case apart.
    const std::string name = std::string("case-") + std::to_string(&candidate - candidates);
    const std::string file = candidate.make(exported(name + ".sqlite", 4));
    const std::string storePath = at(name + "-store.sqlite");
    OpenStore current(storePath, log);
    fill(current, 1);
    const auto before = answersOf(current, 2);
    // In write-ahead mode recent commits may still sit in the "-wal" file, so both files are
    // compared. Nothing may write to the store between here and the import.
    const std::string bytes =
        testing_support::fileBytes(storePath) + testing_support::fileBytes(storePath + "-wal");

    const auto loaded = current.file->importFrom(file);
    EXPECT_EQ(loaded.ok(), candidate.loads) << (loaded ? "" : loaded.reason());
    if (candidate.loads) {
      EXPECT_EQ(current.store.getInt("belajar1"), 4);
      // Holds for the copy without child 2 as well: its empty list also differs from the answers
      // of mark 1.
      EXPECT_NE(answersOf(current, 2), before);
      EXPECT_TRUE(current.file->hasPrevious());
      const auto listed = current.children.all();
      std::vector<int> numbers;
      for (const auto& child : listed.value()) numbers.push_back(child.number);
      EXPECT_EQ(numbers, candidate.children);
    } else {
      EXPECT_EQ(
          testing_support::fileBytes(storePath) + testing_support::fileBytes(storePath + "-wal"),
          bytes);
      EXPECT_EQ(current.store.getInt("belajar1"), 1);
      EXPECT_FALSE(current.file->hasPrevious());
    }
  }
}

TEST_F(WholeStore, TheStoreSetAsideByALoadComesBackAndOnlyTheLastIsKept) {
  OpenStore current(at("store.sqlite"), log);
  fill(current, 1);
  const auto mine = answersOf(current, 1);
  ASSERT_TRUE(current.file->importFrom(exported("first.sqlite", 2)));
  // Makes the loaded store differ from the file it came from, so the restore below must bring back
  // the store as last used, not the imported copy.
  ASSERT_TRUE(current.store.setInt("belajar2", 5));  // played a little on the loaded store
  // This second load sets aside the store of mark 2, which takes the place of the one of mark 1.
  ASSERT_TRUE(current.file->importFrom(exported("second.sqlite", 3)));
  EXPECT_EQ(current.store.getInt("belajar1"), 3);

  ASSERT_TRUE(current.file->restorePrevious());
  EXPECT_EQ(current.store.getInt("belajar1"), 2);
  EXPECT_EQ(current.store.getInt("belajar2"), 5);
  EXPECT_FALSE(current.file->hasPrevious());
  // There is one step back only: once restored, nothing is left to restore.
  EXPECT_FALSE(current.file->restorePrevious());
  EXPECT_NE(answersOf(current, 1), mine);
  // What the session writes now goes into the file it reopened, and stays.
  ASSERT_TRUE(current.store.setInt("belajar3", 9));
  // Opened on the same path while `current` is still open, so the values come from the file and
  // not from what the session remembers.
  OpenStore reopened(at("store.sqlite"), log);
  EXPECT_EQ(reopened.store.getInt("belajar3"), 9);
  EXPECT_EQ(reopened.store.getInt("belajar1"), 2);
}

TEST_F(WholeStore, SavedCopiesNeverReplaceOneAnotherAndALoadTakesTheNewest) {
  OpenStore current(at("store.sqlite"), log);
  fill(current, 1);
  engine::StoreTransfer transfer(*current.file, log, folder.path().string());
  transfer.save();
  const auto first = transfer.takeNotice();
  ASSERT_TRUE(current.store.setInt("belajar1", 2));
  transfer.save();
  const auto second = transfer.takeNotice();
  EXPECT_EQ(second.headline, "Kemajuan tersimpan di:");
  EXPECT_NE(second.detail, first.detail);
  // The last nine characters are exactly "-2.sqlite", the number that keeps the second copy's name
  // apart from the first.
  EXPECT_EQ(second.detail.substr(second.detail.size() - 9), "-2.sqlite");
  EXPECT_TRUE(transfer.takeNotice().empty()) << "a notice is given once";
  // Both copies written within the same moment: the later name is the later copy.
  fs::last_write_time(second.detail, fs::last_write_time(first.detail));

  // Neither copy holds 3, so the value after the load tells which was taken: 1 for the first, 2
  // for the second. It is also what the restore must bring back.
  ASSERT_TRUE(current.store.setInt("belajar1", 3));
  EXPECT_TRUE(transfer.load());
  EXPECT_EQ(current.store.getInt("belajar1"), 2);
  EXPECT_TRUE(transfer.hasPrevious());
  transfer.restore();
  EXPECT_EQ(current.store.getInt("belajar1"), 3);
  EXPECT_FALSE(transfer.hasPrevious());
}

}  // namespace
}  // namespace engine
