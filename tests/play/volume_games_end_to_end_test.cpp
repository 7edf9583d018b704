// The games on a later volume, through the real program: the game selection's switch chooses
// volume 3, the quick-answer quiz then asks volume 3's items and reads them from its own
// folder, and `--progress --volume 3` prints exactly what those answers make, while volume 1's
// table stays untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/driven_app.h"
#include "../support/quiz_by_program.h"
#include "../support/volume_catalogue.h"
#include "learning/mastery.h"

namespace {

using testing_support::Answers;
using testing_support::Driven;
using testing_support::Player;
using testing_support::runProgram;

TEST(VolumeGamesEndToEnd, AGameOnVolumeThreeAsksItsItemsAndItsTableCountsThem) {
  const std::string folder = testing_support::newRunFolder();
  const std::string tree = folder + "/assets";
  const std::string store = folder + "/store.sqlite";
  testing_support::writeThreeVolumeTree(HIJAIYAH_ASSET_DIR, tree);
  std::vector<std::string> order;
  for (const auto& reading : testing_support::laterFixtureVolumes()[1].readings)
    order.emplace_back(reading.name);

  std::string pattern;
  for (int i = 0; i < 24; ++i) pattern += i % 4 == 1 || i % 7 == 5 ? 'W' : 'R';
  Answers answers;
  {
    Driven app(HIJAIYAH_BINARY, {"--headless", "--script", "-", "--store", store, "--assets", tree,
                                 "--start", "StagePlay", "--seed", "11"});
    ASSERT_TRUE(app.started());
    Player child(app);
    ASSERT_TRUE(child.tapWhenTouchable("jilid_main_3", 4));
    ASSERT_TRUE(child.waitFor(" store set jilid_terakhir=3", 1));
    ASSERT_TRUE(child.tapWhenTouchable("game_1", 2));
    ASSERT_TRUE(child.waitFor(" scene Play1", 2));
    testing_support::answerAsThePatternSays(child, pattern, "sound/juz3/", answers);
    // Every question asked volume 3's readings.
    for (const auto& [asked, chosen] : answers)
      for (const auto& reading : asked)
        EXPECT_NE(std::find(order.begin(), order.end(), reading), order.end()) << reading;
    EXPECT_FALSE(testing_support::holds(child.log(), "sound/juz1/"));
    EXPECT_EQ(child.quit(), 0);
  }
  const auto [csv, status] =
      runProgram("--progress --volume 3 --store " + store + " --assets " + tree);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(csv, testing_support::expectedProgressCsv(answers, "reading,right,wrong,state", order));
  EXPECT_NE(csv.find(",known\n"), std::string::npos);
  EXPECT_NE(csv.find(",learning\n"), std::string::npos);

  // Volume 1's table, asked either way, saw none of them.
  for (const std::string& args :
       {std::string("--progress"), std::string("--progress --volume 1")}) {
    const auto [letters, fine] = runProgram(args + " --store " + store);
    EXPECT_EQ(fine, 0);
    EXPECT_EQ(letters, mastery::progressCsv(mastery::progressOf({}))) << args;
  }
  // A volume the catalogue lacks is one line on stderr.
  EXPECT_EQ(runProgram("--progress --volume 4 --store " + store + " --assets " + tree).second, 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
