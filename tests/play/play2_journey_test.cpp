// The balloon quiz played through the real program as a child would play it, from the main
// menu to its stars and back: each question's balloon is chosen from what the log says was read.
#include <gtest/gtest.h>

#include <string>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

struct BalloonRun : ::testing::Test {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {"--start", "MainMenu", "--seed", "5"}};
  Driven& app = run.app();
};

TEST_F(BalloonRun, TwentyQuestionsToThreeStarsAndBackToTheGameSelection) {
  ASSERT_TRUE(app.started());
  Player child(app);
  ASSERT_TRUE(child.openGame(2));

  // The balloons rise as the question is read; the child pops the one read as soon as it is
  // on the screen.
  for (int question = 0; question < 20; ++question) {
    SCOPED_TRACE("question " + std::to_string(question + 1));
    ASSERT_TRUE(child.waitFor("effect sound/juz1/", 10, 0.25));
    const std::string read = child.last("log \"soal: ");
    const int item = std::stoi(read.substr(read.find("soal: ") + 6));
    ASSERT_TRUE(child.tapWhenTouchable("jawab_" + std::to_string(item), 4));
    ASSERT_TRUE(child.waitFor("effect sound/benar", 1));
  }
  ASSERT_TRUE(child.waitFor("showAdInterstitial", 12));
  // A star sound with every right answer, then one for each of the three stars.
  EXPECT_EQ(child.count("effect sound/star.mp3 "), 20 + 3);
  EXPECT_EQ(child.count("effect sound/balon_pecah.mp3 "), 20);

  ASSERT_TRUE(child.tapWhenTouchable("bermain/b_menu.png", 2));
  ASSERT_TRUE(child.waitFor(" scene StagePlay", 3));
  EXPECT_EQ(child.quit(), 0);
}

}  // namespace
