// A child pressing and mashing on the screens outside the games: a popup touched while it
// slides away, Back while a popup opens, Back during every kind of transition, the buttons of
// a page that is already leaving, and "back, back, back" in the top-right corner from a
// lesson. Each row is a timed run of touches and keys and what the event log must show of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "menu_cases.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using namespace menus_testing;
using namespace testing_support;

enum class Do {
  Tap,      // the first touchable node showing the picture; the test fails if there is none
  TouchAt,  // where the `n`-th shown node of the picture is now, touchable or not
  Key,      // the Back key
  Corner,   // the top-right corner, where the lesson's back button rests
};

struct Step {
  double at;
  Do what;
  const char* picture = nullptr;
  int n = 1;
};

using SceneMaker = engine::ScenePtr (*)(engine::Director&);

struct Presses {
  const char* name;
  SceneMaker screen;
  std::vector<Step> steps;
  double until;
  // Every "scene" line of the run, as "TIME NAME", the first screen's included.
  std::vector<std::string> scenes;
  // Text that no line of the log may hold, and lines ("TIME KIND FIELDS") it must hold.
  std::vector<std::string> never;
  std::vector<std::string> must = {};
};

void PrintTo(const Presses& run, std::ostream* out) {
  *out << run.name;
}

engine::ScenePtr chapterSelection(engine::Director& d) {
  return chapterSelectionScene(d, 0);
}
engine::ScenePtr lesson(engine::Director& d) {
  return lessonScene(d, 0, 0);
}
engine::ScenePtr boysRoom(engine::Director& d) {
  return costumeRoomScene(d, 1);
}

// The n-th node showing `picture` that is shown at all (its popup's shade is visible).
engine::Node* shownNode(AppHarness& h, const std::string& picture, int n) {
  for (engine::Node* node : h.allShowing(picture))
    if (node->isVisibleInTree() && --n == 0) return node;
  return nullptr;
}

// The resting centre of the lesson's back button, in the top-right corner.
engine::Vec2 topRightCorner(AppHarness& h) {
  const engine::Size v = h.director().visibleSize();
  const engine::Size back = h.director().assets().picture("stage/b_back.png").size;
  return {v.width - back.width / 2 - 10, v.height - 10 - back.height / 2};
}

void perform(AppHarness& h, const Step& step) {
  switch (step.what) {
    case Do::Tap:
      h.tap(step.picture);
      return;
    case Do::TouchAt: {
      engine::Node* node = shownNode(h, step.picture, step.n);
      ASSERT_NE(node, nullptr) << "nothing shows " << step.picture;
      h.tap(*node);
      return;
    }
    case Do::Key:
      h.key(engine::kKeyBack);
      return;
    case Do::Corner:
      h.runner.tap(topRightCorner(h));
      return;
  }
}

class ChildPresses : public testing::TestWithParam<Presses> {};

TEST_P(ChildPresses, TheLogShowsOnlyWhatTheChildCouldMean) {
  const Presses& run = GetParam();
  AppHarness h;
  h.start(run.screen(h.director()));
  for (const Step& step : run.steps) {
    h.waitUntil(step.at);
    ASSERT_NO_FATAL_FAILURE(perform(h, step)) << "at " << stamp(step.at);
  }
  h.waitUntil(run.until);

  EXPECT_EQ(h.lines("scene"), run.scenes);
  const auto log = h.log();
  for (const auto& text : run.never)
    for (const auto& line : log) EXPECT_EQ(line.find(text), std::string::npos) << line;
  for (const auto& line : run.must) EXPECT_THAT(log, testing::Contains(line));
}

// Repeats a step every quarter of a second from `from` to `to`.
std::vector<Step> every(double from, double to, Do what) {
  std::vector<Step> steps;
  for (double t = from; t <= to + 1e-9; t += 0.25) steps.push_back({t, what});
  return steps;
}

const char* const kLater = "menu/b_nanti.png";
const char* const kReview = "menu/b_review.png";
const char* const kClose = "menu/b_exit.png";
const char* const kCostume = "menu/b_kostum.png";
const char* const kBoy = "menu/kostum/kostumBoy.png";
const char* const kGirl = "menu/kostum/kostumGirl.png";
const char* const kPlay = "menu/b_play1.png";
const std::string kClickLine = std::string(" effect ") + kClick;
// Whatever leads out of the app: a link, the store's pages, mail, the more-games page.
const std::vector<std::string> kOutOfTheApp = {" link ", "ShowRateReview", "openPublisherPage",
                                               "ShowMail", " scene MoreGames"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Presses kRuns[] = {
    // --- A popup dismissed is inert while it slides away ---------------------------------------
    // The exit popup opens at 1.0 and has arrived by 2.0; closed at 2.5, it is gone at 3.6.
    {"ExitClosedByBackThenLater",
     mainMenuScene,
     {{1.0, Do::Key}, {2.5, Do::Key}, {2.6, Do::TouchAt, kLater}, {3.4, Do::TouchAt, kLater}},
     5.0,
     {"0.000 MainMenu"},
     {" quit", "2.600 effect", "3.400 effect"}},
    {"ExitClosedByBackThenReview",
     mainMenuScene,
     {{1.0, Do::Key}, {2.5, Do::Key}, {2.6, Do::TouchAt, kReview}},
     5.0,
     {"0.000 MainMenu"},
     with({" quit", "2.600 effect"}, kOutOfTheApp)},
    {"ExitClosedByItsButtonThenLaterAndClose",
     mainMenuScene,
     {{1.0, Do::Key},
      {2.5, Do::Tap, kClose},
      {2.6, Do::TouchAt, kLater},
      {2.7, Do::TouchAt, kClose}},
     5.0,
     {"0.000 MainMenu"},
     {" quit", "2.600 effect", "2.700 effect"}},
    {"ExitClosedByItsButtonThenReview",
     mainMenuScene,
     {{1.0, Do::Key}, {2.5, Do::Tap, kClose}, {3.0, Do::TouchAt, kReview}},
     5.0,
     {"0.000 MainMenu"},
     with({" quit", "3.000 effect"}, kOutOfTheApp)},
    // The costume popup opens at 1.0 and has arrived by 1.85.
    {"CostumeClosedByBackThenBoy",
     mainMenuScene,
     {{1.0, Do::Tap, kCostume}, {2.0, Do::Key}, {2.1, Do::TouchAt, kBoy}},
     4.0,
     {"0.000 MainMenu"},
     {"2.100 effect"}},
    {"CostumeClosedByItsButtonThenGirlAndClose",
     mainMenuScene,
     {{1.0, Do::Tap, kCostume},
      {2.0, Do::Tap, kClose},
      {2.3, Do::TouchAt, kGirl},
      {2.4, Do::TouchAt, kClose}},
     4.0,
     {"0.000 MainMenu"},
     {"2.300 effect", "2.400 effect"}},

    // --- Back while a popup opens closes it once it has opened ---------------------------------
    // Dismissed at 1.4, the exit box still arrives at 2.0, then leaves: the menu is back at
    // 3.1 and its play button leads on 0.35 s after the touch.
    {"ExitOpeningThenBack",
     mainMenuScene,
     {{1.0, Do::Key}, {1.4, Do::Key}, {1.6, Do::TouchAt, kLater}, {3.2, Do::Tap, kPlay}},
     5.0,
     {"0.000 MainMenu", "3.550 StagePlay"},
     {" quit", "1.600 effect"},
     {"1.400" + kClickLine}},
    // Back, Back, Back while it opens: the third wants it open again, and it stays.
    {"ExitOpeningThenBackTwice",
     mainMenuScene,
     {{1.0, Do::Key}, {1.3, Do::Key}, {1.6, Do::Key}, {3.0, Do::Tap, kLater}},
     4.0,
     {"0.000 MainMenu"},
     {},
     {"3.350 quit"}},
    // Dismissed during the pulse before the slide and during the slide: the panel arrives at
    // 1.85, leaves over 0.5 s, and the menu is back at 2.35.
    {"CostumeBeforeItsSlideThenBack",
     mainMenuScene,
     {{1.0, Do::Tap, kCostume}, {1.2, Do::Key}, {1.65, Do::TouchAt, kBoy}, {2.4, Do::Tap, kPlay}},
     4.0,
     {"0.000 MainMenu", "2.750 StagePlay"},
     {" scene Rewards", "1.650 effect"}},
    {"CostumeSlidingInThenBack",
     mainMenuScene,
     {{1.0, Do::Tap, kCostume}, {1.5, Do::Key}, {2.4, Do::Tap, kPlay}},
     4.0,
     {"0.000 MainMenu", "2.750 StagePlay"},
     {" scene Rewards"}},

    // --- Back during a transition is acted on when it ends ---------------------------------------
    // Flip 0.85 to 1.85; chapter selection's back leaves 0.35 s after it.
    {"BackDuringTheFlipToTheVolumeChoice",
     mainMenuScene,
     {{0.5, Do::Tap, "menu/b_study1.png"}, {1.3, Do::Key}},
     4.0,
     {"0.000 MainMenu", "0.850 PilihJilid", "2.200 MainMenu"},
     {},
     {"1.850" + kClickLine, "2.200 transition flip 1.000"}},
    // Fade 2.0 to 2.5 into the lesson.
    {"BackDuringTheFadeIntoALesson",
     chapterSelection,
     {{2.0, Do::Tap, "belajar/box-sub.png"}, {2.2, Do::Key}},
     4.0,
     {"0.000 StageLearn", "2.000 Learn1", "2.850 StageLearn"},
     {"sound/juz1/"}},
    // Page turn 3.0 to 5.0; two Backs in it: one is kept, so chapter selection stays.
    {"TwoBacksDuringThePageTurnToTheNextPage",
     lesson,
     {{3.0, Do::Tap, "belajar/btnNext.png"}, {3.5, Do::Key}, {4.0, Do::Key}},
     8.0,
     {"0.000 Learn1", "3.000 Learn1", "5.350 StageLearn"},
     {}},
    // Slide 3.0 to 4.5.
    {"BackDuringTheSlideToThePreviousPage",
     lesson,
     {{3.0, Do::Tap, "belajar/btnPrev.png"}, {4.0, Do::Key}},
     6.0,
     {"0.000 Learn1", "3.000 Learn1", "4.850 StageLearn"},
     {}},
    // Fade 2.0 to 3.0 from the gate: the main menu opens its exit popup when it has come.
    {"BackDuringTheFadeFromTheGate",
     parentGateScene,
     {{2.0, Do::Tap, "stage/b_back.png"}, {2.5, Do::Key}, {4.1, Do::Tap, kLater}},
     5.0,
     {"0.000 Verifikasi", "2.000 MainMenu"},
     {},
     {"3.000" + kClickLine, "4.450 quit"}},
    // Fade 2.0 to 2.5 into the costume room, whose Back key leaves at once.
    {"BackDuringTheFadeIntoTheCostumeRoom",
     mainMenuScene,
     {{1.0, Do::Tap, kCostume}, {2.0, Do::Tap, kGirl}, {2.2, Do::Key}},
     4.0,
     {"0.000 MainMenu", "2.000 Rewards", "2.500 MainMenu"},
     {}},
    {"BackDuringTheFadeFromTheCostumeRoom",
     boysRoom,
     {{1.0, Do::Tap, "stage/b_back.png"}, {1.2, Do::Key}, {2.6, Do::Tap, kLater}},
     4.0,
     {"0.000 Rewards", "1.000 MainMenu"},
     {},
     {"1.500" + kClickLine, "2.950 quit"}},

    // --- Once a page is leaving, none of its buttons acts
    // -----------------------------------------
    {"SettingsBackThenEveryOtherButton",
     settingsScene,
     {{2.5, Do::Tap, "stage/b_back.png"},
      {2.55, Do::Tap, "menu/setting/b_rate.png"},
      {2.6, Do::Tap, "menu/setting/b_add.png"},
      {2.65, Do::Tap, "menu/setting/b_mail.png"},
      {2.7, Do::Tap, "menu/setting/b_fb.png"},
      {2.75, Do::Tap, "menu/setting/b_music-off.png"}},
     4.0,
     {"0.000 Setting", "2.850 MainMenu"},
     // Nothing at all at the times of those touches.
     with({"2.550 ", "2.600 ", "2.650 ", "2.700 ", "2.750 "}, kOutOfTheApp)},
    {"SettingsBackKeyThenRateAndMail",
     settingsScene,
     {{2.5, Do::Key},
      {2.6, Do::Tap, "menu/setting/b_rate.png"},
      {2.8, Do::Tap, "menu/setting/b_mail.png"}},
     4.0,
     {"0.000 Setting", "2.850 MainMenu"},
     with({"2.600 ", "2.800 "}, kOutOfTheApp)},

    // --- Back, back, back in the top-right corner from a lesson
    // -----------------------------------
    // The lesson's back button, chapter selection's back item and the more-games box all sit
    // there: the walk ends at the parent gate, and nothing leads out of the app.
    {"TheTopRightCornerFromALesson",
     lesson,
     every(2.0, 20.0, Do::Corner),
     22.0,
     {"0.000 Learn1", "2.350 StageLearn", "3.350 PilihJilid", "4.850 MainMenu", "6.350 Verifikasi"},
     kOutOfTheApp},
    {"TheBackKeyOverAndOverFromALesson",
     lesson,
     every(2.0, 20.0, Do::Key),
     22.0,
     {"0.000 Learn1", "2.350 StageLearn", "3.200 PilihJilid", "4.550 MainMenu"},
     with({" quit"}, kOutOfTheApp)},
};

INSTANTIATE_TEST_SUITE_P(MenusPopupsAndParentsScreens, ChildPresses, testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
