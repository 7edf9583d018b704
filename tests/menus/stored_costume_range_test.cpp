// Costume numbers from a hand-edited or older store are read through their range: the screens
// dress the characters in the first-launch costume and the store keeps what it holds.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "menus/main_menu.h"
#include "menus/rewards.h"
#include "shell/stored_keys.h"
#include "tests/support/app_harness.h"

namespace {

using testing_support::AppHarness;

// 0 and 7 are the nearest neighbours of the accepted 1 to 6; the others lie far out on both sides,
// up to the limits of int.
const int kOutOfRange[] = {-5, 0, 7, 1000000000, INT_MIN, INT_MAX};

TEST(ReadCostume, KeepsOneToSixAndReadsAnythingElseAsOne) {
  engine::headless::MemoryStore store;
  for (int stored = 1; stored <= 6; ++stored) {
    store.setInt(keys::kBoyCap, stored);
    EXPECT_EQ(readCostume(store, keys::kBoyCap), stored);
  }
  // The second check in this loop matters as much as the first: reading must not write the
  // corrected 1 back.
  for (const int stored : kOutOfRange) {
    store.setInt(keys::kGirlClothes, stored);
    EXPECT_EQ(readCostume(store, keys::kGirlClothes), 1) << stored;
    EXPECT_EQ(store.getInt(keys::kGirlClothes), stored) << "the store is left as it is";
  }
}

// Puts the same number under all four costume keys, so no item can look right thanks to a good
// neighbour. Call it before the scene is built.
void storeEverywhere(AppHarness& h, int stored) {
  h.store.setBool(keys::kAwal, true);
  for (const char* key :
       {keys::kBoyCap, keys::kBoyClothes, keys::kGirlHeadscarf, keys::kGirlClothes})
    h.store.setInt(key, stored);
}

// Searches the whole log, so it belongs after the scene has started.
void expectNoMissingPicture(const AppHarness& h) {
  for (const auto& line : h.lines("log"))
    EXPECT_EQ(line.find("missing picture"), std::string::npos) << line;
}

TEST(StoredCostumeOutOfRange, TheMainMenuWearsTheFirstCostume) {
  for (const int stored : kOutOfRange) {
    SCOPED_TRACE(stored);
    AppHarness h;
    storeEverywhere(h, stored);
    h.start(MainMenu::createScene(h.director()));
    // The boy's children are headwear, then clothes; the girl's are the other way round, so the
    // indices below differ.
    const auto& boy = h.showing("menu/character/badanCowok.png").children();
    ASSERT_EQ(boy.size(), 2u);
    EXPECT_EQ(boy[0]->currentPicture(), "menu/character/peci1-1.png");
    EXPECT_EQ(boy[1]->currentPicture(), "menu/character/baju1-1.png");
    const auto& girl = h.showing("menu/character/badanCewek.png").children();
    ASSERT_EQ(girl.size(), 2u);
    EXPECT_EQ(girl[0]->currentPicture(), "menu/character/baju2-1.png");
    EXPECT_EQ(girl[1]->currentPicture(), "menu/character/jilbab2-1.png");
    expectNoMissingPicture(h);
    EXPECT_EQ(h.store.getInt(keys::kBoyCap), stored);
  }
}

TEST(StoredCostumeOutOfRange, TheCostumeRoomWearsTheFirstCostume) {
  // `character` is the number handed to Rewards::createScene. Here both bodies have clothes first
  // and headwear second, unlike the boy on the main menu.
  const struct {
    int character;
    const char* body;
    const char* clothes;
    const char* headwear;
  } rooms[] = {{1, "menu/character/badanCowok.png", "menu/character/baju1-1.png",
                "menu/character/peci1-1.png"},
               {2, "menu/character/badanCewek.png", "menu/character/baju2-1.png",
                "menu/character/jilbab2-1.png"}};
  for (const auto& room : rooms) {
    // One value from below the range and one from above it are tried in each room.
    for (const int stored : {-5, 1000000000}) {
      SCOPED_TRACE(std::string(room.body) + " " + std::to_string(stored));
      AppHarness h;
      storeEverywhere(h, stored);
      h.start(Rewards::createScene(h.director(), room.character));
      const auto& dressed = h.showing(room.body).children();
      ASSERT_EQ(dressed.size(), 2u);
      EXPECT_EQ(dressed[0]->currentPicture(), room.clothes);
      EXPECT_EQ(dressed[1]->currentPicture(), room.headwear);
      expectNoMissingPicture(h);
      // This key serves for both rooms, since storeEverywhere gave all four the same number.
      EXPECT_EQ(h.store.getInt(keys::kGirlClothes), stored);
    }
  }
}

}  // namespace
