#include "play/play1.h"

#include <gtest/gtest.h>

#include <map>

#include "../learning/lesson_harness.h"
#include "shell/navigation.h"

namespace {

using lesson_testing::LessonHarness;
using testing_support::kFrame;
using testing_support::stamp;

// A wrong answer's feedback lasts the right reading's room longer than a right one's.
constexpr double kFeedback = 1.5, kWrongFeedback = kFeedback + Play1::kRightReadingRoom;

// The quick-answer quiz on a catalogue of five pages of six items, from its first frame on.
struct Quiz : LessonHarness {
  // The seed is set before the game starts, so the first draw is repeatable as well.
  Quiz() : LessonHarness(std::vector<int>(5, 6)) {
    random.seed(7);
    start(gameScene(director(), 1));
  }

  // The correct item, as the log says after each draw.
  int correctItem() const {
    // Searches from the newest line back, since earlier questions stay in the log: after draws of
    // 4 and then 12, the result is 12. With no draw logged it throws, as no number could stand for
    // that.
    const auto lines = logLines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      const auto at = line->find(" soal: ");
      if (at != std::string::npos) return std::stoi(line->substr(at + 7));
    }
    throw std::runtime_error("no question drawn");
  }
  engine::Node& panel(const std::string& name) {
    for (auto* button : testing_support::allOfType<engine::Button>(scene()))
      if (button->name() == name) return *button;
    throw std::runtime_error("no panel " + name);
  }
  // The rfind call with position 0 tests for a prefix, which leaves out the back, sound and result
  // buttons. The panels come in tree order, which answer() takes as left to right.
  std::vector<engine::Node*> panels() {
    std::vector<engine::Node*> found;
    for (auto* button : testing_support::allOfType<engine::Button>(scene()))
      if (button->name().rfind("jawab_", 0) == 0) found.push_back(button);
    return found;
  }
  // Touches the right panel, or a wrong one; gives the index (0 left, 2 right) touched.
  int answer(bool right) {
    const std::string correct = "jawab_" + std::to_string(correctItem());
    const auto all = panels();
    for (std::size_t j = 0; j < all.size(); ++j) {
      // The comparison serves both cases: for a right answer the first panel with the correct
      // name, for a wrong one the first with another name. If the correct panel is at index 0, a
      // wrong answer touches index 1.
      if ((all[j]->name() == correct) == right) {
        tap(*all[j]);
        return static_cast<int>(j);
      }
    }
    throw std::runtime_error("no such panel");
  }
  // Counts over the whole run. A touch that the game ignores leaves no such line, which is how the
  // tests tell it from an answer.
  int answersCounted() const {
    int n = 0;
    for (const auto& line : logLines()) n += line.find(" j: jawab_") != std::string::npos;
    return n;
  }
  std::string points() {
    // The points box stands right of the middle at the top.
    for (auto* label : testing_support::allOfType<engine::Label>(scene())) {
      const auto at = testing_support::onScreen(*label);
      if (at.x > 640 && at.y > 600) return label->string();
    }
    throw std::runtime_error("no points label");
  }
  // When the prompt of the next question first plays after `from`.
  double nextPrompt(double from) const {
    // Reads the time at the head of the log line; -1 means no prompt has played since then.
    for (const auto& e : effects(from))
      if (e.find("suara_yang_manakah_bacaan") != std::string::npos) return std::stod(e);
    return -1;
  }
};

// The full 90 stands until the first frame passes. After that the whole seconds left are shown,
// rounded down: 89.98 s gives "01:29", and 9.5 s left at 80.5 gives "00:09".
TEST(QuickAnswerQuiz, TheTimerShowsNinetyThenCountsDown) {
  Quiz h;
  auto timer = [&h] {
    for (auto* label : testing_support::allOfType<engine::Label>(h.scene())) {
      const auto at = testing_support::onScreen(*label);
      if (at.x < 640 && at.y > 600) return label->string();
    }
    return std::string("none");
  };
  EXPECT_EQ(timer(), "90");
  h.wait(kFrame);
  EXPECT_EQ(timer(), "01:29");
  h.waitUntil(80.5);
  EXPECT_EQ(timer(), "00:09");
}

TEST(QuickAnswerQuiz, AnswersCountOnlyOnceTheQuestionIsHeard) {
  Quiz h;
  h.waitUntil(3.5);  // the panels are enabled, the question not yet heard
  h.answer(true);
  EXPECT_EQ(h.answersCounted(), 0);
  h.waitUntil(5.0);
  EXPECT_NE(h.effects(5.0).back().find("sound/juz1/p"), std::string::npos);
  h.answer(true);
  EXPECT_EQ(h.answersCounted(), 1);
}

TEST(QuickAnswerQuiz, PointsRiseByTenAndFallByTwoNeverBelowZero) {
  Quiz h;
  h.waitUntil(5.0);
  const std::pair<bool, const char*> steps[] = {
      {false, "0"}, {true, "10"}, {false, "8"}, {false, "6"}, {false, "4"},
      {false, "2"}, {false, "0"}, {false, "0"}, {true, "10"},
  };
  for (const auto& [right, points] : steps) {
    SCOPED_TRACE(std::string(right ? "right" : "wrong") + " then " + points);
    h.answer(right);
    h.wait((right ? kFeedback : kWrongFeedback) + 2.5);
    EXPECT_EQ(h.points(), points);
  }
}

TEST(QuickAnswerQuiz, TheMiddlePanelAndAWrongAnswerWaitLongerBeforeTheNextQuestion) {
  Quiz h;
  h.waitUntil(5.0);
  std::map<int, int> seen;
  for (int question = 0; question < 12; ++question) {
    const bool right = question % 4 != 3;
    const double touched = h.now();
    const int panel = h.answer(right);
    h.wait(kWrongFeedback + 2.5);
    const double wait = !right ? kWrongFeedback : panel != 1 ? 1.3 : kFeedback;
    EXPECT_EQ(stamp(h.nextPrompt(touched)), stamp(touched + wait))
        << (right ? "right on panel " : "wrong on panel ") << panel;
    if (right) ++seen[panel];
  }
  EXPECT_EQ(seen.size(), 3u) << "every panel was answered right at least once";
}

// The touch at 5.5 shuts answers until 6.5: the one at 6.4 is ignored, the one at 6.6 counts.
TEST(QuickAnswerQuiz, TheSoundButtonRepeatsTheQuestionAndShutsAnswersForASecond) {
  Quiz h;
  h.waitUntil(5.5);
  const std::string voice = h.effects(5.0).back().substr(6);
  h.tap(testing_support::showing(h.scene(), "bermain/b_sound.png"));
  EXPECT_EQ(h.effects(5.5).back(), stamp(5.5) + " " + voice);
  h.waitUntil(6.4);
  h.answer(true);
  EXPECT_EQ(h.answersCounted(), 0);
  h.waitUntil(6.6);
  h.answer(true);
  EXPECT_EQ(h.answersCounted(), 1);
}

// At 89.0 exactly one second is left and the game still runs; the next frame takes it below one
// and brings the panel.
TEST(QuickAnswerQuiz, EndsInTheFirstFrameWithLessThanOneWholeSecondLeft) {
  Quiz h;
  h.waitUntil(88.5);
  h.answer(true);  // its next question would speak after the end
  h.waitUntil(89.0);
  EXPECT_TRUE(testing_support::showing(h.scene(), "win/box.png").parent()->isVisible() == false);
  h.wait(kFrame);
  const double end = h.now();
  EXPECT_TRUE(testing_support::showing(h.scene(), "win/box.png").parent()->isVisible());
  h.wait(1.0 + 5.0);
  // The stars start when the panel is in; nothing the game had scheduled speaks after that.
  const auto after = h.effects(end + 1.0);
  ASSERT_FALSE(after.empty());
  for (const auto& e : after) EXPECT_EQ(e.find("sound/juz1/"), std::string::npos) << e;
  // Everything still sounding is stopped as the panel arrives, before the first star sound.
  EXPECT_EQ(h.lines("effects", end + 1.0).front(), stamp(end + 1.0) + " stop-all");
  for (auto* panel : h.panels()) EXPECT_FALSE(panel->isVisible());
}

}  // namespace
