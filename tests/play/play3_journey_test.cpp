// The floating-bubble quiz played through the real program as a child would play it, from the
// main menu to its stars and back: the child pops the bubbles of the item the log says is read.
#include <gtest/gtest.h>

#include <string>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

struct BubbleRun : ::testing::Test {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {"--start", "MainMenu", "--seed", "3"}};
  Driven& app = run.app();
};

// The slot of the first question: the draw logs "n-<slot>: <item>" for each slot, then
// "soal: <item> ..." for the item read.
int firstSlot(const Player& child) {
  const std::string read = child.last("log \"soal: ");
  const std::string item = std::to_string(std::stoi(read.substr(read.find("soal: ") + 6)));
  for (int slot = 0; slot < 6; ++slot)
    if (child.count("log \"n-" + std::to_string(slot) + ": " + item + "\"") > 0) return slot;
  return -1;
}

TEST_F(BubbleRun, TwentyPopsToThreeStarsAndBackToTheGameSelection) {
  ASSERT_TRUE(app.started());
  Player child(app);
  ASSERT_TRUE(child.openGame(3));
  int slot = firstSlot(child);
  ASSERT_GE(slot, 0);

  for (int pop = 1; pop <= 20; ++pop) {
    SCOPED_TRACE("pop " + std::to_string(pop));
    if (pop == 1 || pop % 5 == 1) {
      // A new question after every fifth pop: the child listens before popping again.
      if (pop > 1) {
        ASSERT_TRUE(child.waitFor("log \"soal: angka_", 2, 0.1));
        const std::string asked = child.last("log \"soal: angka_");
        slot = std::stoi(asked.substr(asked.find("angka_") + 6));
      }
      ASSERT_TRUE(child.waitFor("effect sound/juz1/", 6, 0.25));
    }
    ASSERT_TRUE(child.tapWhenTouchable("angka_" + std::to_string(slot), 30, 0.1));
  }
  ASSERT_TRUE(child.waitFor("showAdInterstitial", 12));
  EXPECT_EQ(child.count("effect sound/salah.mp3 "), 0);
  // A star sound with every right pop, then one for each of the three stars.
  EXPECT_EQ(child.count("effect sound/star.mp3 "), 20 + 3);

  ASSERT_TRUE(child.tapWhenTouchable("bermain/b_menu.png", 2));
  ASSERT_TRUE(child.waitFor(" scene StagePlay", 3));
  EXPECT_EQ(child.quit(), 0);
}

}  // namespace
