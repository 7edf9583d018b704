// A store that SQLite finds damaged is kept aside and what still reads is carried into a fresh
// one: a wrong count in the file's header costs nothing, one bad value costs its row only.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "service_test_support.h"
#include "tests/support/sql_file.h"

namespace engine {
namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

// The header's count of free pages says three, with none free.
void wrongFreePageCount(const std::string& path) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(36);
  const char three[4] = {0, 0, 0, 3};
  file.write(three, 4);
}

// The second answer has no item asked, though the table says it must.
void oneAnswerWithoutItsItem(const std::string& path) {
  testing_support::executeSql(
      path,
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = replace(sql, 'asked TEXT NOT NULL', 'asked TEXT')"
      " WHERE name = 'history_answers';");
  testing_support::executeSql(path, "UPDATE history_answers SET asked = NULL WHERE rowid = 2");
  testing_support::executeSql(
      path,
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = replace(sql, 'asked TEXT,', 'asked TEXT NOT NULL,')"
      " WHERE name = 'history_answers';");
}

TEST(Salvage, WhatStillReadsIsCarriedIntoAFreshStore) {
  struct Case {
    const char* name;
    void (*damage)(const std::string&);
    std::size_t answersCarried;
    const char* notCarried;
  };
  const Case cases[] = {
      {"wrong free-page count", wrongFreePageCount, 3, "not carried: nothing"},
      {"one bad value", oneAnswerWithoutItsItem, 2, "not carried: 1 answer with a missing value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const auto path = (folder.path() / "store.sqlite").string();
    RecordingLog log;
    {
      auto file = std::make_shared<StoreFile>(path, log);
      SqliteStore store(file);
      SqliteHistory history(file);
      ASSERT_TRUE(store.setInt("peci1", 4));
      ASSERT_TRUE(store.setBool("awal", true));
      for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(history.recordAnswer({100 + n, 2, "ba", "ta", false, 1.0, kFirstChild}));
    }
    testing_support::executeSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    c.damage(path);

    auto file = std::make_shared<StoreFile>(path, log);
    SqliteStore store(file);
    SqliteHistory history(file);
    EXPECT_TRUE(file->inFile());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kept aside as " + path + ".corrupt"), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find("carried 2 settings, " + std::to_string(c.answersCarried) +
                                (c.answersCarried == 1 ? " answer" : " answers")),
              std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.notCarried), std::string::npos) << log.lines[0];
    EXPECT_EQ(store.getInt("peci1"), 4);
    EXPECT_TRUE(store.getBool("awal"));
    EXPECT_EQ(history.answers(kFirstChild).value().size(), c.answersCarried);
    // --progress reads the copy kept aside as the app carried it.
    const auto aside = readStoredAnswers(path + ".corrupt", kFirstChild);
    ASSERT_TRUE(aside) << aside.reason();
    EXPECT_EQ(aside.value().size(), c.answersCarried);
  }
}

}  // namespace
}  // namespace engine
