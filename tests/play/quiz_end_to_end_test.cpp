// The quick-answer quiz played through the real program as a child would play it, from the
// main menu to its stars and back: the answer is chosen from what the log says was read.
#include <gtest/gtest.h>

#include <string>

#include "../support/driven_app.h"

namespace {

using testing_support::Driven;
using testing_support::Player;

struct QuizRun : ::testing::Test {
  testing_support::HeadlessRun run{HIJAIYAH_BINARY, {"--start", "MainMenu", "--seed", "11"}};
  Driven& app = run.app();
};

// "12.345 log "soal: 7 jawaban 0: ..."" gives 7.
int correctItemOf(const std::string& line) {
  return std::stoi(line.substr(line.find("soal: ") + 6));
}

TEST_F(QuizRun, FromTheMainMenuToThreeStarsAndBack) {
  ASSERT_TRUE(app.started());
  Player child(app);
  ASSERT_TRUE(child.openGame(1));

  // Answers wait for the question's voice; then the child touches the panel read.
  int answered = 0;
  // When no question is heard any more, the countdown has run out.
  while (answered < 40 && child.waitFor("sound/juz1/", 6, 0.25)) {
    const std::string question = child.last("log \"soal: ");
    ASSERT_FALSE(question.empty());
    if (!child.answeredDone(child.run("tap jawab_" + std::to_string(correctItemOf(question)))))
      break;
    ++answered;
  }
  EXPECT_GE(answered, 15);
  ASSERT_TRUE(child.waitFor("showAdInterstitial", 12));
  // A star sound with every right answer, then one for each of the three stars.
  EXPECT_EQ(child.count("effect sound/star.mp3 "), answered + 3);

  ASSERT_TRUE(child.tapWhenTouchable("bermain/b_menu.png", 2));
  ASSERT_TRUE(child.waitFor(" scene StagePlay", 3));
  // The theme at its own level, once the game selection's voice has spoken over it.
  ASSERT_TRUE(child.waitFor(" music volume 1.0", 3));
  EXPECT_NE(child.last(" music volume").find("volume 1.0"), std::string::npos);
  child.run("key 6");
  ASSERT_TRUE(child.waitFor(" scene MainMenu", 4));

  EXPECT_EQ(child.quit(), 0);
}

}  // namespace
