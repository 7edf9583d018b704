// The first launch cut short at any of its writes to the disk, as a kill or a power cut would:
// the store opens afterwards with every starting value or with none, so the next launch makes
// them all; never "awal" without the music.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../engine/service_test_support.h"
#include "../support/faulty_disk.h"
#include "engine/sqlite_store.h"
#include "shell/stored_keys.h"

namespace {

using engine::testing::RecordingLog;
using engine::testing::ScratchFolder;

TEST(FirstLaunchCut, EveryStartingValueOrNone) {
  ScratchFolder folder;
  const auto path = (folder.path() / "store.sqlite").string();
  RecordingLog log;
  long changes = 0;
  {
    testing_support::FaultyDisk disk;
    {
      engine::SqliteStore store(path, log);
      runFirstLaunchSetup(store);
    }
    changes = disk.changes();
  }
  ASSERT_GT(changes, 2);
  int none = 0;
  int every = 0;
  for (long cut = 1; cut <= changes; ++cut) {
    SCOPED_TRACE("cut at change " + std::to_string(cut) + " of " + std::to_string(changes));
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    {
      testing_support::FaultyDisk disk;
      disk.cutAt(cut);
      engine::SqliteStore store(path, log);
      runFirstLaunchSetup(store);
    }
    RecordingLog quiet;
    engine::SqliteStore reopened(path, quiet);
    if (!reopened.getBool(keys::kAwal)) {
      ++none;
      EXPECT_FALSE(reopened.getBool(keys::kMusicOn));
      EXPECT_EQ(reopened.getInt(keys::kBoyCap), 0);
      EXPECT_EQ(reopened.getInt(keys::kGirlHeadscarf), 0);
    } else {
      ++every;
      EXPECT_TRUE(reopened.getBool(keys::kMusicOn));
      for (const char* key :
           {keys::kBoyCap, keys::kBoyClothes, keys::kGirlClothes, keys::kGirlHeadscarf})
        EXPECT_EQ(reopened.getInt(key), keys::kFirstCostume) << key;
    }
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(every, 0);
}

}  // namespace
