// A game played for 100 s and then killed with SIGKILL keeps its practice time: it is written
// as it passes, not only when the screen is left.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

// The seconds of game practice in the store at `path`, read through a connection of the test's
// own; -1 when they cannot be read.
double gameSeconds(const std::string& path) {
  sqlite3* db = nullptr;
  double seconds = -1;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT total(seconds) FROM history_practice WHERE activity = 'game'",
                         -1, &select, nullptr) == SQLITE_OK &&
      sqlite3_step(select) == SQLITE_ROW)
    seconds = sqlite3_column_double(select, 0);
  sqlite3_finalize(select);
  sqlite3_close(db);
  return seconds;
}

TEST(PracticeAfterAKill, AGameKilledAfter100SecondsKeepsAllButItsLastHalfMinute) {
  const std::string folder = testing_support::newRunFolder();
  const std::string store = folder + "/store.sqlite";
  {
    Driven app(HIJAIYAH_BINARY, {"--headless", "--script", "-", "--store", store, "--start",
                                 "Play1", "--seed", "2"});
    ASSERT_TRUE(app.started());
    Player child(app);
    // A touch every 20 s, on no control, keeps the child counted as there.
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(child.answeredDone(child.run("tap 5 400")));
      ASSERT_TRUE(child.answeredDone(child.run("wait 20")));
    }
  }  // killed, the game still on the screen
  const double kept = gameSeconds(store);
  EXPECT_GE(kept, 90 - 0.5);
  EXPECT_LE(kept, 100);
  std::filesystem::remove_all(folder);
}

}  // namespace
