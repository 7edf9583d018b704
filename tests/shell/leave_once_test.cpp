// Every way out of every screen, followed within its wait by a second way out: the screen
// leaves once, and what it scheduled for itself ends with it. A Back key that falls in the
// transition of the way out is kept for the screen that transition brings, which then leaves
// by it, once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using namespace testing_support;
using testing::IsEmpty;

// A touch on the first touchable node showing `picture`, or, without a picture, a key.
struct Touch {
  const char* picture;
  int key = 0;
};

const Touch kBackKey{nullptr, engine::kKeyBack};

struct TimedTouch {
  double at;
  Touch touch;
};

using SceneMaker = engine::ScenePtr (*)(engine::Director&);

struct WayOut {
  const char* name;
  SceneMaker screen;
  std::vector<TimedTouch> before;  // what opens the popup the way out is in
  double at;
  Touch first;
  double secondAfter;  // 0: in the same frame
  Touch second;
  SceneMaker destination;  // nullptr: the app ends
  // Lines, as "KIND TEXT-IN-FIELDS", that the way out brings exactly once.
  std::vector<std::pair<const char*, const char*>> once;
  // Where the destination leads by the Back key kept through the transition, if it falls there.
  SceneMaker keptBackLeadsTo = nullptr;
};

// A failing case names itself rather than its bytes.
void PrintTo(const WayOut& way, std::ostream* out) {
  *out << way.name;
}

void perform(AppHarness& h, const Touch& touch, bool mustReach) {
  if (!touch.picture) {
    h.key(touch.key);
    return;
  }
  const bool reached = h.runner.tapNode(touch.picture);
  EXPECT_TRUE(reached || !mustReach) << "nothing touchable shows " << touch.picture;
}

int countOf(const AppHarness& h, const std::string& kind, const std::string& text, double from,
            double before = 1e9) {
  int n = 0;
  for (const auto& line : h.lines(kind, from))
    if (line.find(text) != std::string::npos && std::stod(line) < before) ++n;
  return n;
}

std::string nameOfScreen(SceneMaker screen) {
  AppHarness probe;
  const auto scene = screen(probe.director());
  return scene ? scene->screenName() : "";
}

class LeaveOnce : public testing::TestWithParam<WayOut> {};

TEST_P(LeaveOnce, TheScreenLeavesOnceWhateverFollowsWithinItsWait) {
  const WayOut& c = GetParam();
  // Where the way out leads, built before the harness of the run resets the process-wide state;
  // a screen that cannot open leads nowhere.
  const std::string destination = c.destination ? nameOfScreen(c.destination) : "";
  const std::string thenKept = c.keptBackLeadsTo ? nameOfScreen(c.keptBackLeadsTo) : "";

  AppHarness h;
  const engine::ScenePtr start = c.screen(h.director());
  h.start(start);
  for (const auto& step : c.before) {
    h.waitUntil(step.at);
    perform(h, step.touch, true);
  }
  h.waitUntil(c.at);
  perform(h, c.first, true);
  h.waitUntil(c.at + c.secondAfter);
  const bool stillThere =
      h.director().runningScene() == start.get() && !h.director().inTransition();
  perform(h, c.second, stillThere);
  h.wait(5.0);

  const auto scenes = h.lines("scene", c.at);
  if (destination.empty()) {
    EXPECT_THAT(scenes, IsEmpty());
  } else {
    ASSERT_EQ(scenes.size(), thenKept.empty() ? 1u : 2u) << testing::PrintToString(scenes);
    EXPECT_THAT(scenes[0], testing::EndsWith(" " + destination));
    if (!thenKept.empty()) {
      EXPECT_THAT(scenes[1], testing::EndsWith(" " + thenKept));
    }
  }
  // The screen the kept Back leads to is a visit of its own.
  const double visitEnds = thenKept.empty() ? 1e9 : std::stod(scenes.back());
  EXPECT_EQ(countOf(h, "quit", "", c.at), c.destination ? 0 : 1);
  for (const auto& [kind, text] : c.once)
    EXPECT_EQ(countOf(h, kind, text, c.at, visitEnds), 1) << kind << " " << text;
  if (c.screen == mainMenuScene) {
    // Left before 1.7 s: the menu's sub-title voice and theme never start.
    EXPECT_EQ(countOf(h, "effect", "subjudul", 0, visitEnds), 0);
    EXPECT_THAT(h.linesAt("music", 1.7), IsEmpty());
  }
}

engine::ScenePtr chapterSelection(engine::Director& d) {
  return chapterSelectionScene(d, 0);
}
// Page 1; the page buttons lead to page 2 and, wrapping, to the last page, screens of the
// same name.
engine::ScenePtr lesson(engine::Director& d) {
  return lessonScene(d, 0, 0);
}
engine::ScenePtr gateToMoreGames(engine::Director& d) {
  return parentGateSceneFor(d, BehindGate::MoreGamesPage);
}
engine::ScenePtr gateToRatingPage(engine::Director& d) {
  return parentGateSceneFor(d, BehindGate::RatingPage);
}
engine::ScenePtr boysRoom(engine::Director& d) {
  return costumeRoomScene(d, 1);
}
engine::ScenePtr girlsRoom(engine::Director& d) {
  return costumeRoomScene(d, 2);
}

const Touch kStudy{"menu/b_study1.png"}, kPlay{"menu/b_play1.png"},
    kSettings{"menu/b_setting1.png"}, kCostume{"menu/b_kostum.png"},
    kBoy{"menu/kostum/kostumBoy.png"}, kGirl{"menu/kostum/kostumGirl.png"},
    kMoreGamesBox{"ads/moregames_box.png"}, kLater{"menu/b_nanti.png"},
    kReview{"menu/b_review.png"}, kBack{"stage/b_back.png"}, kPageBox{"belajar/box-sub.png"},
    kNextPage{"belajar/btnNext.png"}, kPreviousPage{"belajar/btnPrev.png"},
    kCredits{"menu/setting/b_credit.png"}, kClose{"menu/b_exit.png"};

// The costume popup opens at 0.2 s and has arrived by 1.05 s; the exit popup opens at 0.2 s
// and has arrived by 1.2 s.
const std::vector<TimedTouch> kCostumeOpen{{0.2, kCostume}};
const std::vector<TimedTouch> kExitOpen{{0.2, kBackKey}};
// The first book has grown in by 0.9 s.
const Touch kFirstBook{"stage/belajar1.png"};

const WayOut kWaysOut[] = {
    {"VolumeChoiceBookTwice",
     volumeChoiceScene,
     {},
     1.5,
     kFirstBook,
     0.1,
     kFirstBook,
     chapterSelection,
     {{"store", "jilid_terakhir=1"}}},
    {"VolumeChoiceBookThenBack",
     volumeChoiceScene,
     {},
     1.5,
     kFirstBook,
     0.1,
     kBack,
     chapterSelection,
     {{"store", "jilid_terakhir=1"}}},
    {"VolumeChoiceBackThenBook",
     volumeChoiceScene,
     {},
     1.5,
     kBack,
     0.1,
     kFirstBook,
     mainMenuScene,
     {}},
    {"VolumeChoiceBackKeyTwiceInOneFrame",
     volumeChoiceScene,
     {},
     1.5,
     kBackKey,
     0,
     kBackKey,
     mainMenuScene,
     {}},
    {"MainMenuStudyTwice", mainMenuScene, {}, 0.5, kStudy, 0.1, kStudy, volumeChoiceScene, {}},
    {"MainMenuStudyThenPlay", mainMenuScene, {}, 0.5, kStudy, 0.1, kPlay, volumeChoiceScene, {}},
    {"MainMenuPlayThenSettings",
     mainMenuScene,
     {},
     0.5,
     kPlay,
     0.1,
     kSettings,
     gameSelectionScene,
     {}},
    {"MainMenuSettingsThenStudy",
     mainMenuScene,
     {},
     0.5,
     kSettings,
     0.1,
     kStudy,
     parentGateScene,
     {}},
    {"MainMenuSettingsThenCostume",
     mainMenuScene,
     {},
     0.5,
     kSettings,
     0.1,
     kCostume,
     parentGateScene,
     {}},
    {"MainMenuStudyThenBackKey",
     mainMenuScene,
     {},
     0.5,
     kStudy,
     0.1,
     kBackKey,
     volumeChoiceScene,
     {}},
    {"MainMenuCostumeBoyThenGirl", mainMenuScene, kCostumeOpen, 1.1, kBoy, 0, kGirl, boysRoom, {}},
    {"MainMenuCostumeGirlThenBackKey",
     mainMenuScene,
     kCostumeOpen,
     1.1,
     kGirl,
     0,
     kBackKey,
     girlsRoom,
     {},
     mainMenuScene},
    {"MainMenuMoreGamesTwice",
     mainMenuScene,
     {},
     0.5,
     kMoreGamesBox,
     0,
     kMoreGamesBox,
     gateToMoreGames,
     {{"host", "LogFirebaseEvent \"moregames_click\""}}},
    {"MainMenuExitLaterTwice", mainMenuScene, kExitOpen, 1.2, kLater, 0.1, kLater, nullptr, {}},
    {"MainMenuExitReviewThenLater",
     mainMenuScene,
     kExitOpen,
     1.2,
     kReview,
     0.1,
     kLater,
     gateToRatingPage,
     {}},
    {"ChapterSelectionPageBoxTwice", chapterSelection, {}, 2.0, kPageBox, 0, kPageBox, lesson, {}},
    {"ChapterSelectionBackThenPageBox",
     chapterSelection,
     {},
     2.0,
     kBack,
     0.1,
     kPageBox,
     volumeChoiceScene,
     {{"host", "showAdInterstitial"}}},
    {"ChapterSelectionBackThenBackKey",
     chapterSelection,
     {},
     2.0,
     kBack,
     0.1,
     kBackKey,
     volumeChoiceScene,
     {{"host", "showAdInterstitial"}}},
    {"ChapterSelectionBackKeyTwiceInOneFrame",
     chapterSelection,
     {},
     2.0,
     kBackKey,
     0,
     kBackKey,
     volumeChoiceScene,
     {{"host", "showAdInterstitial"}}},
    {"LessonBackThenNextPage", lesson, {}, 3.0, kBack, 0.1, kNextPage, chapterSelection, {}},
    {"LessonBackKeyTwice", lesson, {}, 3.0, kBackKey, 0.1, kBackKey, chapterSelection, {}},
    {"LessonNextPageThenBackKey",
     lesson,
     {},
     3.0,
     kNextPage,
     0,
     kBackKey,
     lesson,
     {},
     chapterSelection},
    {"LessonPreviousPageThenBack", lesson, {}, 3.0, kPreviousPage, 0, kBack, lesson, {}},
    {"SettingsBackThenCredits", settingsScene, {}, 2.0, kBack, 0.1, kCredits, mainMenuScene, {}},
    {"SettingsBackKeyTwice", settingsScene, {}, 2.0, kBackKey, 0.1, kBackKey, mainMenuScene, {}},
    {"SettingsCreditsThenBack", settingsScene, {}, 2.0, kCredits, 0.1, kBack, creditsScene, {}},
    {"GateBackThenBackKey", parentGateScene, {}, 2.0, kBack, 0, kBackKey, mainMenuScene, {}},
    {"GateBackKeyTwice", parentGateScene, {}, 2.0, kBackKey, 0, kBackKey, mainMenuScene, {}},
    {"CreditsBackThenClose", creditsScene, {}, 1.5, kBack, 0.1, kClose, settingsScene, {}},
    {"CreditsCloseThenBackKey", creditsScene, {}, 1.5, kClose, 0.1, kBackKey, settingsScene, {}},
    {"CreditsBackKeyThenBack", creditsScene, {}, 1.5, kBackKey, 0.1, kBack, settingsScene, {}},
    {"MoreGamesBackThenBackKey",
     moreGamesScene,
     {},
     1.0,
     kBack,
     0,
     kBackKey,
     mainMenuScene,
     {{"host", "showBannerAd"}}},
    {"MoreGamesBackKeyTwice",
     moreGamesScene,
     {},
     1.0,
     kBackKey,
     0,
     kBackKey,
     mainMenuScene,
     {{"host", "showBannerAd"}}},
    {"CostumeRoomBackThenBackKey", boysRoom, {}, 1.0, kBack, 0, kBackKey, mainMenuScene, {}},
    {"CostumeRoomBackKeyTwice", girlsRoom, {}, 1.0, kBackKey, 0, kBackKey, mainMenuScene, {}},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, LeaveOnce, testing::ValuesIn(kWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
