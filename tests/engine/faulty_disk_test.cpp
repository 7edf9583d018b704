// The store on a disk that fails: an input or output error that passes holds the session's
// writes in memory and writes them, in order, once the disk takes writes again; one that stays
// is said once, at the end; and a cut at any write of a clear leaves the history cleared or not
// at all.
#include "../support/faulty_disk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "service_test_support.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

AnswerRecord answer(int n) {
  return {1766620800 + n, 4, "ba,ta,tsa", "ta,ba,tsa", n % 2 == 0, 1.5, kFirstChild};
}

std::vector<AnswerRecord> answers(int from, int to) {
  std::vector<AnswerRecord> made;
  for (int n = from; n < to; ++n) made.push_back(answer(n));
  return made;
}

class FaultyDiskTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  RecordingLog log;
  std::string path = (folder.path() / "store.sqlite").string();
};

TEST_F(FaultyDiskTest, AnInputOrOutputErrorThatPassesCostsNothing) {
  struct Case {
    const char* name;
    bool mends;  // the fault passes before the session ends
  };
  for (const Case c : {Case{"passes", true}, Case{"stays", false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    log.lines.clear();
    {
      testing_support::FaultyDisk disk;
      auto file = std::make_shared<StoreFile>(path, log);
      SqliteStore store(file);
      SqliteHistory history(file);
      for (const auto& a : answers(0, 3)) ASSERT_TRUE(history.recordAnswer(a));
      ASSERT_TRUE(store.setInt("peci1", 2));
      EXPECT_EQ(history.lastWriteKept(), Kept::File);

      disk.failFromNow();
      for (const auto& a : answers(3, 8)) {
        ASSERT_TRUE(history.recordAnswer(a));
        EXPECT_EQ(history.lastWriteKept(), Kept::Memory);
      }
      ASSERT_TRUE(store.increment("bermain4"));
      EXPECT_EQ(store.lastWriteKept(), Kept::Memory);
      // The session reads what it holds.
      EXPECT_EQ(history.answers(kFirstChild).value(), answers(0, 8));
      EXPECT_EQ(store.getInt("peci1"), 2);
      EXPECT_EQ(store.getInt("bermain4"), 1);
      ASSERT_EQ(log.lines.size(), 1u) << "one line when the disk fails";
      EXPECT_NE(log.lines[0].find("does not take writes now (disk I/O error)"), std::string::npos)
          << log.lines[0];

      if (c.mends) {
        disk.mend();
        store.writeHeld();
        EXPECT_TRUE(file->inFile());
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find("takes writes again: 5 answers, 1 setting"), std::string::npos)
            << log.lines[1];
        ASSERT_TRUE(history.recordAnswer(answer(8)));
        EXPECT_EQ(history.lastWriteKept(), Kept::File);
      } else {
        file->end();
        disk.mend();  // the lines are all out: only a later open sees the file now
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_NE(log.lines[1].find("5 answers, 1 setting and 0 other rows of the history are "
                                    "kept only in memory and end with the program"),
                  std::string::npos)
            << log.lines[1];
      }
    }
    RecordingLog quiet;
    SqliteHistory reopened(path, quiet);
    EXPECT_EQ(reopened.answers(kFirstChild).value(), c.mends ? answers(0, 9) : answers(0, 3));
    EXPECT_EQ(SqliteStore(path, quiet).getInt("bermain4"), c.mends ? 1 : 0);
  }
}

TEST_F(FaultyDiskTest, ACutAtAnyWriteOfAClearLeavesTheHistoryWholeOrCleared) {
  const auto kept = answers(0, 20);
  const auto fill = [&] {
    std::filesystem::remove(path);
    SqliteHistory history(path, log);
    for (const auto& a : kept) ASSERT_TRUE(history.recordAnswer(a));
    ASSERT_TRUE(history.addPractice({"2027-01-04", Activity::Game, 60, kFirstChild},
                                    wallClockMilliseconds()));
  };
  // How many changes a clear makes to the disk, from opening the file to closing it.
  long changes = 0;
  {
    fill();
    testing_support::FaultyDisk disk;
    {
      SqliteHistory history(path, log);
      ASSERT_TRUE(history.clear(kFirstChild));
    }
    changes = disk.changes();
  }
  ASSERT_GT(changes, 2);
  int whole = 0;
  int cleared = 0;
  for (long cut = 1; cut <= changes; ++cut) {
    SCOPED_TRACE("cut at change " + std::to_string(cut));
    fill();
    {
      testing_support::FaultyDisk disk;
      disk.cutAt(cut);
      SqliteHistory history(path, log);
      history.clear(kFirstChild);
    }
    RecordingLog quiet;
    SqliteHistory reopened(path, quiet);
    const auto left = reopened.answers(kFirstChild).value();
    const auto practice = reopened.practice(kFirstChild).value();
    if (left.empty()) {
      ++cleared;
      EXPECT_TRUE(practice.empty()) << "the answers went, the practice time stayed";
    } else {
      ++whole;
      EXPECT_EQ(left, kept);
      EXPECT_EQ(practice.size(), 1u);
    }
  }
  EXPECT_GT(whole, 0);
  EXPECT_GT(cleared, 0);
}

}  // namespace
}  // namespace engine
