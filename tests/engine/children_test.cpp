// Several children in one store: numbers that are never given again, at most eight, never
// the last one removed; removing a child takes its rows and own keys and nothing else; each
// child's own values under its own key, the settings shared; and two copies of the program on
// one file, one removing the child the other plays as.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/child_store.h"
#include "engine/headless/memory_children.h"
#include "engine/headless/memory_history.h"
#include "engine/headless/memory_store.h"
#include "engine/headless/recording_services.h"
#include "engine/sqlite_children.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "service_test_support.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// As the app lists them: plain keys and a counter pattern.
const OwnedKeys kOwned = {"peci1", "baju2", "bermain[0-9]*"};

// The children service with the store and the history it shares, in a file or in memory.
struct Household {
  // Virtual because the tests own a Household through a unique_ptr to the base. Without it,
  // deleting a FileHousehold that way would be undefined and its file might not be closed.
  virtual ~Household() = default;
  virtual Children& children() = 0;
  virtual KeyValueStore& store() = 0;
  virtual History& history() = 0;
};

// Store, history and list are all built on one StoreFile, so they see the same file the way the
// services of one running program do. Nothing here lists a second child at the start: tests add
// what they need.
struct FileHousehold : Household {
  explicit FileHousehold(const std::string& path)
      : file(std::make_shared<StoreFile>(path, log)), kv(file), rows(file), list(file, kOwned) {}
  Children& children() override { return list; }
  KeyValueStore& store() override { return kv; }
  History& history() override { return rows; }
  // Declared first because the constructor hands it to the StoreFile, and members are built in the
  // order they are declared. They are destroyed in reverse order, so the log is still there while
  // the file closes.
  RecordingLog log;
  std::shared_ptr<StoreFile> file;
  SqliteStore kv;
  SqliteHistory rows;
  SqliteChildren list;
};

struct MemoryHousehold : Household {
  Children& children() override { return list; }
  KeyValueStore& store() override { return kv; }
  History& history() override { return rows; }
  headless::MemoryStore kv;
  headless::MemoryHistory rows;
  // Takes the addresses of `rows` and `kv`, so it must stay declared after them, and the struct
  // must not be copied or moved once built. The shared pointers let a removal reach the rows and
  // keys kept in the other two services.
  headless::MemoryChildren list{&rows, &kv, kOwned};
};

// One way of keeping the children. `name` becomes the ending of the test's name, and `open` makes
// a new household each time it is called.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<Household>(const std::string& path)> open;
};

class EveryChildren : public ::testing::TestWithParam<Kind> {
 protected:
  ScratchFolder folder;
  // GoogleTest sets the parameter before it builds the fixture, so GetParam() may be used in an
  // initializer. `folder` must stay above this member: its path is needed here, and the household
  // has to close its file before the folder goes.
  std::unique_ptr<Household> home = GetParam().open((folder.path() / "store.sqlite").string());
};

// The result stays in a named local so that the list inside it lives as long as the loop that
// walks it.
std::vector<int> numbers(Children& children) {
  const auto all = children.all();
  std::vector<int> listed;
  for (const auto& child : all.value()) listed.push_back(child.number);
  return listed;
}

// The numbers run 1, 2, 3. With 3 removed the next is 4, not 3 again, and with 2 removed the next
// is 5, so gaps lower down are not filled either.
TEST_P(EveryChildren, NumbersAreNeverGivenAgainAndAtMostEightAreThere) {
  auto& children = home->children();
  // A new store already lists one child, so the first child added gets number 2.
  EXPECT_EQ(children.all().value(), (std::vector<Child>{{1, "Anak 1", 1}}));
  EXPECT_EQ(children.add("Aisyah", 2).value(), 2);
  EXPECT_EQ(children.add("عمر", 1).value(), 3);
  ASSERT_TRUE(children.remove(3));
  // The highest number given stays given, also once its child is gone.
  EXPECT_EQ(children.add("Budi", 1).value(), 4);
  ASSERT_TRUE(children.remove(2));
  EXPECT_EQ(children.add("Citra", 2).value(), 5);
  EXPECT_EQ(numbers(children), (std::vector<int>{1, 4, 5}));
  // Three children are listed here (1, 4 and 5), so this adds five more to reach eight. The limit
  // counts the children listed, not the numbers given, which have gone past eight by the end.
  while (children.all().value().size() < static_cast<std::size_t>(kMostChildren))
    ASSERT_TRUE(children.add("Anak", 1));
  const auto ninth = children.add("Satu lagi", 1);
  ASSERT_FALSE(ninth);
  EXPECT_NE(ninth.reason().find("8 already"), std::string::npos) << ninth.reason();
  EXPECT_EQ(children.all().value().size(), static_cast<std::size_t>(kMostChildren));
}

// The name holds a single quote, a statement and a double quote, so it would break any SQL text it
// was pasted into. Reading the whole list back shows that the table is still there and the name
// unchanged to the letter.
TEST_P(EveryChildren, RenamingKeepsTheNumberAndAnyNameAsGiven) {
  auto& children = home->children();
  ASSERT_TRUE(children.add("Aisyah", 2));
  const std::string name = "a'); DROP TABLE children; -- \"x\"";
  ASSERT_TRUE(children.rename(2, name));
  EXPECT_EQ(children.all().value(), (std::vector<Child>{{1, "Anak 1", 1}, {2, name, 2}}));
  EXPECT_FALSE(children.rename(7, "Tak ada"));
}

TEST_P(EveryChildren, TheLastChildAndAChildNotThereAreNeverRemoved) {
  auto& children = home->children();
  // Child 1 is the only one listed, and child 2 does not exist yet, so the two refusals have
  // different reasons.
  EXPECT_FALSE(children.remove(1));
  EXPECT_FALSE(children.remove(2));
  ASSERT_TRUE(children.add("Aisyah", 2));
  // Child 1 goes like any other once another child stays.
  ASSERT_TRUE(children.remove(1));
  // The same number could have been removed while child 1 was there. The rule is about how many
  // are left, not about a certain number.
  EXPECT_FALSE(children.remove(2));
  EXPECT_EQ(children.all().value(), (std::vector<Child>{{2, "Aisyah", 2}}));
}

// Rows and own values of each of three children, and a setting of the device.
void fillThree(Household& h) {
  // A failed ASSERT here leaves only this function, and the calling test goes on. The times and
  // values are built from the child's number, so a row or key that ends up with the wrong child
  // can be told apart.
  for (int child : {1, 2, 3}) {
    ASSERT_TRUE(h.history().recordAnswer({100 + child, 1, "ba", "ta", false, 1.0, child}));
    ASSERT_TRUE(h.history().recordLessonItem({200 + child, 2, "ja", false, child}));
    ASSERT_TRUE(h.history().recordGameResult({300 + child, 3, 80, 2, child}));
    ASSERT_TRUE(h.history().addPractice({"2027-01-04", Activity::Game, 30, child}, 0));
    // Stores 4, 5 and 6 for children 1, 2 and 3. None is 0, which is what a missing key reads as.
    ASSERT_TRUE(h.store().setOwned(child, "peci1", false, 3 + child));
    // "bermain2" is owned only through the pattern in kOwned, so a removal that compared plain
    // names alone would leave it behind.
    ASSERT_TRUE(h.store().incrementOwned(child, "bermain2"));
  }
  // This key is not in kOwned, so it belongs to the device and must outlive the removal of any
  // child.
  ASSERT_TRUE(h.store().setBool("bgmusic_play", true));
}

// The child to remove, and the two whose rows and values must all remain.
struct Removal {
  int removed;
  std::vector<int> kept;
};

TEST_P(EveryChildren, RemovingAChildTakesItsRowsAndOwnKeysAndNothingElse) {
  // Child 1 is a case of its own because its values lie under the plain key, without the "#2"
  // ending that child 2's have. A removal that looked only for the ending would miss them.
  for (const Removal& removal : {Removal{2, {1, 3}}, Removal{1, {2, 3}}}) {
    SCOPED_TRACE(removal.removed);
    // Each case opens its own file, store2 and then store1, so the second does not start from what
    // the first left. The household opened by the fixture is dropped here.
    home = GetParam().open((folder.path() / ("store" + std::to_string(removal.removed))).string());
    auto& h = *home;
    ASSERT_TRUE(h.children().add("Dua", 2));
    ASSERT_TRUE(h.children().add("Tiga", 1));
    fillThree(h);
    ASSERT_TRUE(h.children().remove(removal.removed));
    const int gone = removal.removed;
    EXPECT_TRUE(h.history().answers(gone).value().empty());
    EXPECT_TRUE(h.history().lessonItems(gone).value().empty());
    EXPECT_TRUE(h.history().gameResults(gone).value().empty());
    EXPECT_TRUE(h.history().practice(gone).value().empty());
    // A missing key reads as 0. Child 2 had 5 here, so 0 shows that the key went with the child.
    EXPECT_EQ(h.store().getInt(childKey("peci1", gone)), 0);
    EXPECT_EQ(h.store().getInt(childKey("bermain2", gone)), 0);
    for (int child : removal.kept) {
      SCOPED_TRACE(child);
      EXPECT_EQ(h.history().answers(child).value().size(), 1u);
      EXPECT_EQ(h.history().lessonItems(child).value().size(), 1u);
      EXPECT_EQ(h.history().gameResults(child).value().size(), 1u);
      EXPECT_EQ(h.history().practice(child).value().size(), 1u);
      // Compares with the exact value written for this child, so keys swapped between children
      // would fail as well as lost ones.
      EXPECT_EQ(h.store().getInt(childKey("peci1", child)), 3 + child);
      EXPECT_EQ(h.store().getInt(childKey("bermain2", child)), 1);
    }
    EXPECT_TRUE(h.store().getBool("bgmusic_play"));
  }
}

// Runs each EveryChildren test once per kind. The last argument turns the kind's name into the
// ending, so a failure shows whether the file or the memory version broke.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryChildren,
    ::testing::Values(Kind{"File",
                           [](const std::string& path) -> std::unique_ptr<Household> {
                             return std::make_unique<FileHousehold>(path);
                           }},
                      Kind{"Memory",
                           [](const std::string&) -> std::unique_ptr<Household> {
                             return std::make_unique<MemoryHousehold>();
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// ChildStore is given the variable `child` itself, and assigning to it later changes whose values
// the same store reads and writes. The variable must therefore outlive the store.
TEST(ChildStore, EachChildsOwnValuesUnderItsOwnKeyTheSettingsShared) {
  std::ostringstream out;
  double now = 0;
  // The clock never moves from 0, which is why every expected log line starts with 0.000.
  headless::EventLog events(out, [&now] { return now; });
  headless::MemoryStore shared;
  headless::RecordingStore recorded(shared, events);
  int child = 1;
  ChildStore store(recorded, child);
  store.setOwnedKeys(kOwned);
  ASSERT_TRUE(store.setInt("peci1", 4));
  ASSERT_TRUE(store.increment("bermain1"));
  child = 2;
  EXPECT_EQ(store.getInt("peci1"), 0);
  ASSERT_TRUE(store.setInt("peci1", 6));
  ASSERT_TRUE(store.increment("bermain1"));
  ASSERT_TRUE(store.increment("bermain1"));
  // Written while child 2 plays and read below as child 1, which shows that a key outside kOwned
  // has one value for all.
  ASSERT_TRUE(store.setBool("bgmusic_play", true));
  EXPECT_EQ(store.getInt("peci1"), 6);
  child = 1;
  EXPECT_EQ(store.getInt("peci1"), 4);
  EXPECT_EQ(store.getInt("bermain1"), 1);
  EXPECT_TRUE(store.getBool("bgmusic_play"));
  // Child 1's values stay where a store of one child keeps them.
  EXPECT_EQ(shared.getInt("peci1"), 4);
  EXPECT_EQ(shared.getInt("peci1#2"), 6);
  EXPECT_EQ(shared.getInt("bermain1#2"), 2);
  // The log gives the plain key with "child=2" beside it, not the stored form "peci1#2". For child
  // 1 it adds nothing, and neither does it for a shared setting.
  EXPECT_EQ(out.str(),
            "0.000 store set peci1=4\n0.000 store set bermain1=1\n"
            "0.000 store set peci1=6 child=2\n0.000 store set bermain1=1 child=2\n"
            "0.000 store set bermain1=2 child=2\n0.000 store set bgmusic_play=true\n");
}

TEST(ChildKeys, AChildsKeyNeverMeetsAnotherChildsOrAnotherKey) {
  struct Case {
    std::string stored;
    int child;
    bool belongs;
  };
  // The number after "#" counts as a whole: "bermain1#12" is child 12's and not child 2's, and
  // "bermain12" is a key of child 1. "awal" is not in kOwned, so "awal#2" belongs to nobody in
  // spite of its ending.
  const Case cases[] = {
      {"peci1", 1, true},        {"peci1#2", 2, true},      {"peci1#2", 1, false},
      {"bermain12", 1, true},    {"bermain1#12", 12, true}, {"bermain1#12", 2, false},
      {"bermain1#2", 12, false}, {"awal", 1, false},        {"awal#2", 2, false},
      {"jilbab2", 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(belongsTo(kOwned, c.stored, c.child), c.belongs) << c.stored << " " << c.child;
}

// Two copies of the program on one store file, each with its own connection.
class TwoCopies : public ::testing::Test {
 protected:
  ScratchFolder folder;
  std::string path = (folder.path() / "store.sqlite").string();
  // Both copies stay open for the whole test, and `path` must be declared above them. Each has its
  // own log, so a test can tell which copy spoke.
  FileHousehold first{path};
  FileHousehold second{path};
};

TEST_F(TwoCopies, PlayingAsDifferentChildrenKeepsBothHistoriesWhole) {
  ASSERT_TRUE(first.children().add("Aisyah", 2));
  std::vector<AnswerRecord> ones, twos;
  for (int n = 0; n < 20; ++n) {
    // Every third answer is wrong here and every fourth in the other list, so the two histories
    // differ in more than their times.
    ones.push_back({1000 + n, 1, "ba", n % 3 ? "ba" : "ta", n % 3 != 0, 1.0, 1});
    twos.push_back({2000 + n, 2, "ta", n % 4 ? "ta" : "tsa", n % 4 != 0, 2.0, 2});
    ASSERT_TRUE(first.history().recordAnswer(ones.back()));
    // The copies write in turn, so each write meets a file that the other connection has changed
    // since its last one.
    ASSERT_TRUE(second.history().recordAnswer(twos.back()));
    ASSERT_TRUE(first.store().incrementOwned(1, "bermain1"));
    ASSERT_TRUE(second.store().incrementOwned(2, "bermain1"));
  }
  EXPECT_EQ(readStoredAnswers(path, 1).value(), ones);
  EXPECT_EQ(readStoredAnswers(path, 2).value(), twos);
  EXPECT_EQ(first.store().getInt("bermain1"), 20);
  // Only the second copy wrote this key, yet the first reads 20, so its reads see what another
  // connection has written.
  EXPECT_EQ(first.store().getInt("bermain1#2"), 20);
}

// Counts through a connection of its own and so sees only what has been committed. A query that
// fails to prepare leaves `select` null, and the step then gives no row and the result is -1. A
// mistyped table thus cannot pass for a count of 0.
std::int64_t countOf(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
  const std::int64_t n = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
  sqlite3_finalize(select);
  sqlite3_close(db);
  return n;
}

TEST_F(TwoCopies, AChildRemovedByOneCopyGetsNoRowsOrKeysFromTheOther) {
  ASSERT_TRUE(first.children().add("Aisyah", 2));
  // This write and the next succeed while child 2 is listed, so the refusals further down come
  // from the removal and not from the second copy being unable to write.
  ASSERT_TRUE(second.history().recordAnswer({100, 1, "ba", "ba", true, 1.0, 2}));
  ASSERT_TRUE(second.store().setOwned(2, "peci1", false, 5));
  ASSERT_TRUE(first.children().remove(2));
  // The second copy still plays as child 2: every write of it is refused, and said so.
  const auto answer = second.history().recordAnswer({101, 1, "ta", "ta", true, 1.0, 2});
  ASSERT_FALSE(answer);
  EXPECT_NE(answer.reason().find("not kept"), std::string::npos) << answer.reason();
  EXPECT_FALSE(second.history().recordLessonItem({102, 1, "ja", false, 2}));
  EXPECT_FALSE(second.history().recordGameResult({103, 1, 60, 1, 2}));
  EXPECT_FALSE(second.history().addPractice({"2027-01-04", Activity::Lesson, 9, 2}, 0));
  EXPECT_FALSE(second.store().setOwned(2, "peci1", false, 6));
  EXPECT_FALSE(second.store().incrementOwned(2, "bermain3"));
  // The refusal must reach the log as well as the caller, since a caller may drop the result.
  ASSERT_FALSE(second.log.lines.empty());
  EXPECT_NE(second.log.lines.back().find("not kept"), std::string::npos);
  // Writes for the child that is still there are kept as ever.
  EXPECT_TRUE(second.history().recordAnswer({104, 1, "ba", "ba", true, 1.0, 1}));
  EXPECT_TRUE(second.store().setOwned(1, "peci1", false, 2));
  for (const char* table :
       {"history_answers", "history_lesson_items", "history_game_results", "history_practice"})
    EXPECT_EQ(countOf(path, std::string("SELECT count(*) FROM ") + table + " WHERE child = 2"), 0)
        << table;
  // Looks for any key with child 2's ending, so it covers "peci1", which was there before the
  // removal, and "bermain3", which was only tried after it.
  EXPECT_EQ(countOf(path, "SELECT count(*) FROM kv WHERE key GLOB '*#2'"), 0);
  EXPECT_EQ(countOf(path, "SELECT count(*) FROM history_answers WHERE child = 1"), 1);
  EXPECT_EQ(first.store().getInt("peci1"), 2);
}

TEST_F(TwoCopies, TwoRemovalsAtOnceNeverLeaveTheStoreWithoutAChild) {
  ASSERT_TRUE(first.children().add("Aisyah", 2));
  // Makes the second copy read the list while it still has two children. If remove() relied on
  // that reading, it would take the last child below, so the count has to be taken from the file
  // at the removal itself.
  ASSERT_EQ(second.children().all().value().size(), 2u);
  ASSERT_TRUE(first.children().remove(1));
  // The second copy saw two children; by the time it removes the other, one is left.
  const auto removed = second.children().remove(2);
  ASSERT_FALSE(removed);
  EXPECT_NE(removed.reason().find("last child"), std::string::npos) << removed.reason();
  EXPECT_EQ(first.children().all().value(), (std::vector<Child>{{2, "Aisyah", 2}}));
}

}  // namespace
}  // namespace engine
