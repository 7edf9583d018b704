// The bubble-grid quiz played through the real program as a child would play it, from its
// start to its stars and a replay: the bubbles are chosen from what the log says was read.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

struct GridRun : ::testing::Test {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {"--start", "Play4", "--seed", "23"}};
  Driven& app = run.app();
};

// The slot of the item read in the last draw: the draw logs the item of each slot
// ("n-4: 7") and then the item read ("soal: 7 ...").
int askedSlot(const std::vector<std::string>& log) {
  std::map<int, int> slotOfItem;
  int asked = -1;
  for (const auto& line : log) {
    const auto text = line.find(" log \"");
    if (text == std::string::npos) continue;
    const std::string said = line.substr(text + 6);
    if (said.starts_with("juz: ")) slotOfItem.clear();
    if (said.starts_with("n-"))
      slotOfItem[std::stoi(said.substr(said.find(": ") + 2))] = std::stoi(said.substr(2));
    if (said.starts_with("soal: ")) asked = slotOfItem.at(std::stoi(said.substr(6)));
  }
  return asked;
}

// Pops the bubble; a tap the game does not take yet (the answer still shown) is tried again.
// False when the bubble takes no tap at all: the time is up and the bubbles shrink away.
bool pop(Player& child, const std::string& bubble) {
  for (int tries = 0; tries < 8; ++tries) {
    const auto lines = child.run("tap " + bubble);
    if (!child.answeredDone(lines)) return false;
    if (testing_support::holds(lines, "effect sound/gelembung_pecah.mp3")) return true;
    child.run("wait 0.05");
  }
  return false;
}

TEST_F(GridRun, FromTheStartToThreeStarsAndAReplay) {
  ASSERT_TRUE(app.started());
  Player child(app);
  ASSERT_TRUE(child.waitFor(" scene Play4", 1));

  // The child waits to hear the question, then pops the three bubbles that show it: a popped
  // one is out of sight and takes no more touches, so the first of them from the top is always
  // a new one.
  int completed = 0;
  bool playing = true;
  while (playing && completed < 60 && child.waitFor("sound/juz1/", 6, 0.25)) {
    const std::string bubble = "angka_" + std::to_string(askedSlot(child.log()));
    for (int n = 1; playing && n <= 3; ++n) playing = pop(child, bubble);
    completed += playing;
  }
  EXPECT_GE(completed, 20);
  ASSERT_TRUE(child.waitFor("showAdInterstitial", 12));
  // A star sound with every completed question, then one for each of the three stars.
  EXPECT_EQ(child.count("effect sound/star.mp3 "), completed + 3);
  EXPECT_EQ(child.count("effect sound/salah.mp3 "), 0);

  ASSERT_TRUE(child.tapWhenTouchable("bermain/b_replay.png", 2));
  ASSERT_TRUE(child.waitFor(" scene Play4", 3));
  EXPECT_FALSE(child.last("store set bermain4=2").empty());
  // The Back key, once the new game has faded in.
  child.run("wait 0.5");
  child.run("key 6");
  ASSERT_TRUE(child.waitFor(" scene StagePlay", 2));

  EXPECT_EQ(child.quit(), 0);
}

}  // namespace
