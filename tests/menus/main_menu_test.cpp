/*
 * Runs the main menu scene inside a test harness, touches buttons by picture name or sends key
 * codes, and compares the time-stamped log and the nodes' positions with what is expected. Times
 * count from the start of the scene, and many checks come in pairs, one frame before a moment and
 * at that moment, to pin down when a change happens. The tests built on the fixture call open()
 * first, after any change to the store or copy of the random engine. Popups share one rule: while
 * one is open or still sliding out, the four menu buttons take no touch. The layout test repeats
 * its checks on two screen sizes.
 */
#include "menus/main_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/button.h"
#include "engine/layer.h"
#include "menu_cases.h"
#include "shell/navigation.h"
#include "tests/support/app_harness.h"

namespace {

using namespace menus_testing;
using namespace testing_support;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The order matters: a draw of n picks entry n - 1.
const char* const kSubtitles[] = {"sound/subjudul.mp3", "sound/subjudul2.mp3",
                                  "sound/subjudul3.mp3"};
const char* const kMenuItems[] = {"menu/b_play1.png", "menu/b_study1.png", "menu/b_kostum.png",
                                  "menu/b_setting1.png"};

// The full text of an effect entry after its time, so a comparison also fails when looping, pitch,
// pan or gain differ.
std::string effect(const std::string& file) {
  return file + " loop=0 pitch=1.0 pan=0.0 gain=1.0";
}

// GoogleTest builds a new fixture for each test, so the store, the log and the clock start afresh.
// The scene is not opened in a constructor because some tests must prepare the store or copy the
// random engine first.
struct MainMenuTest : ::testing::Test {
  AppHarness h;

  void open() { h.start(MainMenu::createScene(h.director())); }
  engine::Vec2 centre() {
    const auto v = h.director().visibleSize();
    return {v.width / 2, v.height / 2};
  }
  // Where both popups rest while closed. On a 768 high screen the centre lies at 1152, so a box no
  // taller than the screen is wholly out of sight.
  engine::Vec2 aboveTheScreen() {
    const auto v = h.director().visibleSize();
    return {v.width / 2, 1.5f * v.height};
  }
  bool menuTouchable() {
    return std::all_of(std::begin(kMenuItems), std::end(kMenuItems),
                       [&](const char* p) { return h.touchable(p); });
  }
  // Not the opposite of menuTouchable(): when only some of the four buttons respond, both return
  // false, so a half-locked menu fails either check.
  bool menuUntouchable() {
    return std::none_of(std::begin(kMenuItems), std::end(kMenuItems),
                        [&](const char* p) { return h.touchable(p); });
  }
  // The node is found even while the popup is hidden, so callers must ask isVisibleInTree() to
  // learn whether it is shown.
  engine::Node& exitBox() { return h.showing("menu/box-exit.png"); }
  engine::Node& costumePanel() { return h.showing("menu/kostum/panelKostum1.png"); }
  // Opens the costume popup at `t` and lets its panel arrive (0.35 s wait, 0.5 s slide).
  void openCostumePopupAt(double t) {
    // The argument is a time on the clock, not a delay: 2.0 taps at 2.0 and returns at 2.85.
    h.waitUntil(t);
    h.tap("menu/b_kostum.png");
    h.waitUntil(t + 0.85);
  }
};

// --- Launch and the stored keys ---------------------------------------------------------------

TEST_F(MainMenuTest, FirstLaunchWritesTheDefaultsOnce) {
  open();
  const auto defaults =
      ElementsAre("0.000 set awal=true", "0.000 set bgmusic_play=true", "0.000 set peci1=1",
                  "0.000 set baju1=1", "0.000 set baju2=1", "0.000 set jilbab2=1");
  EXPECT_THAT(h.lines("store"), defaults);

  // The second menu is built at 2.0 with the defaults already stored, so the store log must not
  // grow.
  h.wait(2.0);
  h.director().replaceScene(MainMenu::createScene(h.director()));
  h.wait(2.0);
  EXPECT_THAT(h.lines("store"), defaults);
  // Each menu starts the theme 1.7 s after its own start: 0 + 1.7 and 2.0 + 1.7.
  EXPECT_THAT(h.musicPlayback(), ElementsAre("1.700 play sound/theme.mp3 loop=1",
                                             "3.700 play sound/theme.mp3 loop=1"));
}

TEST_F(MainMenuTest, MusicSwitchedOffStaysOffWhileTheVoicesStillPlay) {
  // With "awal" stored the menu writes no defaults. Without it, the first launch would write
  // bgmusic_play=true over the value set on the next line.
  h.store.setBool("awal", true);
  h.store.setBool("bgmusic_play", false);
  open();
  h.wait(5.0);
  EXPECT_THAT(h.lines("store"), IsEmpty());
  // Not even a volume line may appear: with the music off, the sub-title has nothing to lower.
  EXPECT_THAT(h.lines("music"), IsEmpty());
  const auto effects = h.lines("effect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0], "0.000 " + effect("sound/judul.mp3"));
  // rfind with position 0 tests for a prefix. Which of the three sub-titles plays is random here,
  // so the rest of the name is left open.
  EXPECT_EQ(effects[1].rfind("1.700 sound/subjudul", 0), 0u) << effects[1];
}

// --- The opening timeline ---------------------------------------------------------------------

TEST_F(MainMenuTest, TitleVoiceAtOnceThenSubtitleAndTheme1Point7SecondsLater) {
  // The copy must be taken before open(). Drawing from it leaves the shared engine where it was,
  // so the menu then draws the same number.
  engine::Random draw = h.random;  // the menu's draw is the next one of the shared engine
  const std::string subtitle = kSubtitles[draw.uniform(1, 3) - 1];
  open();
  EXPECT_THAT(h.lines("host"), ElementsAre("0.000 trackLayar \"Main Menu\""));
  EXPECT_THAT(h.lines("effect"), ElementsAre("0.000 " + effect("sound/judul.mp3")));

  // Stops one frame short, so the next wait of one frame lands exactly on 1.7.
  h.wait(1.7 - kFrame);
  EXPECT_EQ(h.lines("effect").size(), 1u);
  EXPECT_THAT(h.musicPlayback(), IsEmpty());

  h.wait(kFrame);
  // The sub-title lowers the music that starts under it.
  EXPECT_THAT(h.logOf({"effect", "music"}, 1.7),
              ElementsAre("1.700 effect " + effect(subtitle), "1.700 music volume 0.25",
                          "1.700 music play sound/theme.mp3 loop=1"));
  // Ten more seconds show that neither the voice nor the start of the theme repeats.
  h.wait(10);
  EXPECT_EQ(h.lines("effect").size(), 2u);
  EXPECT_EQ(h.musicPlayback().size(), 1u);
}

TEST(MainMenuSubtitle, EachDrawOfOneToThreePicksItsOwnVoice) {
  std::map<int, std::string> heard;
  // Tries seeds until all three voices have been heard. The limit of 40 keeps a draw that never
  // gives some number from looping for ever; the size check after the loop then fails.
  for (std::uint32_t seed = 1; seed <= 40 && heard.size() < 3; ++seed) {
    AppHarness h;
    h.random.seed(seed);
    // Copied after seeding and before the scene is built, so n is the number the menu will draw.
    engine::Random draw = h.random;
    const int n = draw.uniform(1, 3);
    h.start(MainMenu::createScene(h.director()));
    h.wait(1.7);
    const auto at = h.linesAt("effect", 1.7);
    ASSERT_EQ(at.size(), 1u);
    heard[n] = at[0];
  }
  // Must stop the test here, because heard[n] below would quietly insert an empty string for a
  // missing draw.
  ASSERT_EQ(heard.size(), 3u);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(heard[n], effect(kSubtitles[n - 1])) << n;
}

TEST_F(MainMenuTest, LeavingBefore1Point7SecondsStopsTheSubtitleAndTheTheme) {
  open();
  // Opened at 0.1, the panel has arrived by 0.95, well before the sub-title is due at 1.7.
  openCostumePopupAt(0.1);
  h.tap("menu/kostum/kostumGirl.png");
  // The costume picture leaves in the moment of the touch, without the 0.35 s that the menu's own
  // buttons take.
  EXPECT_THAT(h.logOf({"scene"}, 0.1), ElementsAre("0.950 scene Rewards"));
  // Runs on to 3.95, past 1.7, so a timer that outlived the menu would show up in the log.
  h.wait(3.0);
  for (const auto& line : h.lines("effect")) EXPECT_EQ(line.find("subjudul"), std::string::npos);
  EXPECT_THAT(h.musicPlayback(), IsEmpty());
}

TEST_F(MainMenuTest, TitleFloatsLeftUpRightAndBackEveryNineSeconds) {
  open();
  engine::Node& title = h.showing("menu/judul.png");
  const engine::Vec2 start = title.position();
  // Offsets are from the starting place, not from the previous point. The times 12 and 18 repeat 3
  // and 9, which proves that the round closes after nine seconds without drifting.
  const std::pair<double, engine::Vec2> path[] = {
      {3.0, {-40, 20}}, {6.0, {40, 20}}, {9.0, {0, 0}}, {12.0, {-40, 20}}, {18.0, {0, 0}}};
  for (const auto& [t, offset] : path) {
    h.waitUntil(t);
    expectNear(title.position(), start + offset, "title at " + stamp(t));
  }
}

// --- The characters ---------------------------------------------------------------------------

TEST(MainMenuCharacters, AreDressedFromTheStoredKeys) {
  struct Case {
    int cap, boyClothes, headscarf, girlClothes;  // 0: never written (first launch)
    float girlClothesY;
  };
  // The girl's clothes sit at a height that depends on the outfit: 153 for number 1, stored or by
  // default, and 158 for the numbers 2 and 6 tried here.
  const Case cases[] = {{0, 0, 0, 0, 153}, {3, 4, 5, 2, 158}, {6, 6, 6, 6, 158}, {2, 5, 4, 1, 153}};
  for (const auto& c : cases) {
    SCOPED_TRACE("peci1=" + std::to_string(c.cap) + " baju1=" + std::to_string(c.boyClothes) +
                 " jilbab2=" + std::to_string(c.headscarf) +
                 " baju2=" + std::to_string(c.girlClothes));
    AppHarness h;
    // The cap also stands for the whole case: 0 leaves the store empty, so the menu goes through
    // its first launch.
    if (c.cap) {
      // Marks the defaults as already written; otherwise the menu would replace the four values
      // below with 1.
      h.store.setBool("awal", true);
      h.store.setInt("peci1", c.cap);
      h.store.setInt("baju1", c.boyClothes);
      h.store.setInt("jilbab2", c.headscarf);
      h.store.setInt("baju2", c.girlClothes);
    }
    h.start(MainMenu::createScene(h.director()));
    // A key never written counts as 1, the default that the first launch stores.
    const auto n = [](int stored) { return std::to_string(stored ? stored : 1); };

    const auto& boy = h.showing("menu/character/badanCowok.png").children();
    ASSERT_EQ(boy.size(), 2u);
    EXPECT_EQ(boy[0]->currentPicture(), "menu/character/peci1-" + n(c.cap) + ".png");
    expectNear(boy[0]->position(), {129, 505}, "cap");
    EXPECT_EQ(boy[1]->currentPicture(), "menu/character/baju1-" + n(c.boyClothes) + ".png");
    expectNear(boy[1]->position(), {129, 181}, "boy's clothes");

    const auto& girl = h.showing("menu/character/badanCewek.png").children();
    ASSERT_EQ(girl.size(), 2u);
    EXPECT_EQ(girl[0]->currentPicture(), "menu/character/baju2-" + n(c.girlClothes) + ".png");
    expectNear(girl[0]->position(), {109, c.girlClothesY}, "girl's clothes");
    // The headscarf has the higher order, so it is drawn over the clothes.
    EXPECT_EQ(girl[0]->localZOrder(), 0);
    EXPECT_EQ(girl[1]->currentPicture(), "menu/character/jilbab2-" + n(c.headscarf) + ".png");
    expectNear(girl[1]->position(), {113, 331}, "headscarf");
    EXPECT_EQ(girl[1]->localZOrder(), 1);
  }
}

// --- The Back key and the exit popup ----------------------------------------------------------

TEST_F(MainMenuTest, BackOpensTheExitPopupAndBackAgainClosesIt) {
  open();
  h.waitUntil(2.0);
  h.runner.key(engine::kKeyBack);
  EXPECT_THAT(h.linesAt("effect", 2.0), ElementsAre(kClick));
  EXPECT_TRUE(exitBox().isVisibleInTree());
  // The menu is locked from the key press on, while the box is still sliding in.
  EXPECT_TRUE(menuUntouchable());
  h.waitUntil(3.0);
  expectNear(exitBox().position(), centre(), "exit box in");

  h.runner.key(engine::kKeyBack);
  // Closing with the key logs two clicks in the same moment, whereas the close button logs one.
  EXPECT_THAT(h.linesAt("effect", 3.0), ElementsAre(kClick, kClick));
  h.waitUntil(4.0);
  expectNear(exitBox().position(), aboveTheScreen(), "exit box out");
  EXPECT_TRUE(exitBox().isVisibleInTree());
  // The box is out after 1.0 s but is hidden, and the menu unlocked, only after 1.1 s: 3.0 + 1.1 =
  // 4.1.
  h.waitUntil(4.1 - kFrame);
  EXPECT_TRUE(menuUntouchable());
  h.waitUntil(4.1);
  EXPECT_FALSE(exitBox().isVisibleInTree());
  EXPECT_TRUE(menuTouchable());
}

TEST_F(MainMenuTest, OnlyTheBackKeyOpensTheExitPopup) {
  open();
  for (int code : {engine::kKeyBackspace, 0, 5, 27}) h.runner.key(code);
  h.wait(1.0);
  // The title voice is an effect too, so a count of one means that no key made a click.
  EXPECT_EQ(h.lines("effect").size(), 1u);  // the title voice alone
  EXPECT_FALSE(exitBox().isVisibleInTree());
  EXPECT_TRUE(menuTouchable());
}

TEST_F(MainMenuTest, ReopeningWhileTheExitBoxSlidesOutKeepsThePopupOpen) {
  open();
  h.waitUntil(2.0);
  h.runner.key(engine::kKeyBack);
  h.waitUntil(2.5);
  // This close would hide the popup at 2.5 + 1.1 = 3.6. The next Back, at 3.0, reopens it before
  // then, and the old hide must not take effect.
  h.runner.key(engine::kKeyBack);
  h.waitUntil(3.0);
  h.runner.key(engine::kKeyBack);
  h.waitUntil(4.0);  // past the 1.1 s hide of the second Back
  EXPECT_TRUE(exitBox().isVisibleInTree());
  expectNear(exitBox().position(), centre(), "exit box in again");
  EXPECT_TRUE(menuUntouchable());
  // The tap happens inside a helper, whose fatal failure would not stop this test by itself.
  ASSERT_NO_FATAL_FAILURE(h.tap("menu/b_nanti.png"));
}

TEST_F(MainMenuTest, TheCloseButtonSlidesTheExitBoxOutAndGivesTheMenuBack) {
  open();
  h.waitUntil(2.0);
  h.runner.key(engine::kKeyBack);
  h.waitUntil(3.0);
  // Both popups have a close button with this picture, so all of them are collected and the
  // pressed one is picked out below by its pulse.
  const auto closes = h.allShowing("menu/b_exit.png");
  h.tap("menu/b_exit.png");
  EXPECT_THAT(h.linesAt("effect", 3.0), ElementsAre(kClick));
  h.waitUntil(3.1);
  engine::Node* pressed = nullptr;
  // At 0.1 s the pulse is at its smallest, and only the touched button is below full size.
  for (auto* n : closes)
    if (n->scale() < 1) pressed = n;
  ASSERT_NE(pressed, nullptr);
  EXPECT_NEAR(pressed->scale(), 0.8f, 1e-4);
  // Proves that the touch went to the exit popup's button and not to the costume popup's.
  EXPECT_EQ(pressed->parent(), &exitBox());
  h.waitUntil(4.0);
  expectNear(exitBox().position(), aboveTheScreen(), "exit box out");
  h.waitUntil(4.1 - kFrame);
  EXPECT_TRUE(exitBox().isVisibleInTree());
  h.waitUntil(4.1);
  EXPECT_FALSE(exitBox().isVisibleInTree());
  EXPECT_TRUE(menuTouchable());
}

TEST_F(MainMenuTest, LaterEndsTheAppAndReviewOpensTheGate0Point35SecondsAfterTheTouch) {
  struct Case {
    const char* button;
    std::vector<std::string> atTouch;  // effect and effects lines, in order
    std::vector<std::string> atEnd;    // the first lines then
  };
  const Case cases[] = {
      {"menu/b_nanti.png", {"effect " + effect(kClickSound)}, {"quit"}},
      // The rating page lies outside the app: the gate first, and the app goes on.
      {"menu/b_review.png",
       {"effects stop-all", "effect " + effect(kClickSound)},
       {"effects stop-all", "scene Verifikasi", "transition none 0.000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    AppHarness h;
    h.start(MainMenu::createScene(h.director()));
    h.wait(2.0);
    h.runner.key(engine::kKeyBack);
    h.waitUntil(3.0);
    h.tap(c.button);
    std::vector<std::string> touch;
    // The leading space and missing end let " effect" match both "effect" and "effects" lines.
    // Cutting six characters removes a stamp such as "3.000 ", which has that width for times
    // below ten seconds.
    for (const auto& line : h.log(3.0))
      if (line.find(" effect") != std::string::npos) touch.push_back(line.substr(6));
    EXPECT_EQ(touch, c.atTouch) << c.button;
    h.waitUntil(3.35 - kFrame);
    EXPECT_FALSE(h.director().hasEnded()) << c.button;
    h.waitUntil(3.35);
    std::vector<std::string> end;
    for (const auto& line : h.log(3.35)) end.push_back(line.substr(6));
    // Only the first entries are compared. Taking the smaller size keeps resize() from padding a
    // short log with empty strings.
    end.resize(std::min(end.size(), c.atEnd.size()));
    EXPECT_EQ(end, c.atEnd) << c.button;
    h.wait(5.0);
    EXPECT_THAT(h.lines("host"), Not(Contains(testing::HasSubstr("ShowRateReview"))));
    // Only the case that expects "quit" may end the app; after the review button it must still be
    // running five seconds later.
    EXPECT_EQ(h.director().hasEnded(), c.atEnd == std::vector<std::string>{"quit"});
  }
}

// --- The costume popup -------------------------------------------------------------------------

TEST_F(MainMenuTest, TheCostumeButtonSlidesThePopupInAfterThePulse) {
  open();
  h.waitUntil(2.0);
  h.tap("menu/b_kostum.png");
  EXPECT_THAT(h.linesAt("effect", 2.0), ElementsAre(kClick));
  EXPECT_THAT(h.linesAt("log", 2.0), ElementsAre("\"show rewards\""));
  // The popup is shown and the menu locked at the touch itself, though the panel is still above
  // the screen.
  EXPECT_TRUE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(menuUntouchable());
  h.waitUntil(2.1);
  EXPECT_NEAR(h.showing("menu/b_kostum.png").scale(), 0.8f, 1e-4);
  // The panel starts to move only when the 0.35 s wait is over, and needs another 0.5 s to reach
  // the centre at 2.85.
  h.waitUntil(2.35);
  expectNear(costumePanel().position(), aboveTheScreen(), "panel waits for the pulse");
  h.waitUntil(2.85);
  expectNear(costumePanel().position(), centre(), "panel in");
  EXPECT_TRUE(h.touchable("menu/kostum/kostumBoy.png"));
  EXPECT_TRUE(h.touchable("menu/kostum/kostumGirl.png"));
}

TEST_F(MainMenuTest, BackWithTheCostumePopupOpenClosesItInHalfASecondAndOpensNoExitPopup) {
  open();
  openCostumePopupAt(2.0);
  h.waitUntil(3.0);
  h.runner.key(engine::kKeyBack);
  EXPECT_THAT(h.linesAt("effect", 3.0), ElementsAre(kClick));
  EXPECT_FALSE(exitBox().isVisibleInTree());
  h.waitUntil(3.5 - kFrame);
  EXPECT_TRUE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(menuUntouchable());
  // With Back the hide falls together with the end of the slide, 0.5 s after the key. The popup's
  // close button takes 1.0 s to slide and hides at 1.1 s.
  h.waitUntil(3.5);
  expectNear(costumePanel().position(), aboveTheScreen(), "panel out");
  EXPECT_FALSE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(menuTouchable());
  // Waits well past the close, so that an exit popup opened late by the same key press would be
  // seen.
  h.waitUntil(5.0);
  EXPECT_FALSE(exitBox().isVisibleInTree());
  expectNear(exitBox().position(), aboveTheScreen(), "exit box never moved");

  h.runner.key(engine::kKeyBack);  // idle again: now Back opens the exit popup
  EXPECT_TRUE(exitBox().isVisibleInTree());
}

TEST_F(MainMenuTest, TheCostumeCloseButtonSlidesThePanelOutOverOneSecond) {
  open();
  openCostumePopupAt(2.0);
  h.waitUntil(3.0);
  h.tap("menu/b_exit.png");
  EXPECT_THAT(h.linesAt("effect", 3.0), ElementsAre(kClick));
  h.waitUntil(4.0);
  expectNear(costumePanel().position(), aboveTheScreen(), "panel out");
  // Between the end of the slide at 4.0 and the hide at 4.1 the panel is off the screen, yet still
  // counts as shown and keeps the menu locked.
  h.waitUntil(4.1 - kFrame);
  EXPECT_TRUE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(menuUntouchable());
  h.waitUntil(4.1);
  EXPECT_FALSE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(menuTouchable());
}

TEST_F(MainMenuTest, ACostumePopupReopenedWhileAnEarlierCloseIsPendingStaysShown) {
  open();
  openCostumePopupAt(2.0);
  h.waitUntil(3.0);
  h.tap("menu/b_exit.png");  // the close hides the popup 1.1 s later, at 4.1
  h.waitUntil(3.1);
  h.key(engine::kKeyBack);  // the popup is still open: Back closes it too, by 3.6
  h.waitUntil(3.7);
  // The rest makes sense only if the popup really closed. The reopening at 3.7 must also come
  // before 4.1, while the first close is still pending.
  ASSERT_TRUE(menuTouchable());
  h.tap("menu/b_kostum.png");
  h.waitUntil(4.6);  // past the first close's hide; the panel arrived at 4.55
  EXPECT_TRUE(costumePanel().isVisibleInTree());
  expectNear(costumePanel().position(), centre(), "panel in again");
  EXPECT_TRUE(menuUntouchable());
  // Looks again much later, so that no other leftover of the two closes can take the popup away.
  h.waitUntil(6.0);
  EXPECT_TRUE(costumePanel().isVisibleInTree());
  EXPECT_TRUE(h.touchable("menu/kostum/kostumBoy.png"));
  EXPECT_TRUE(h.touchable("menu/kostum/kostumGirl.png"));
}

TEST_F(MainMenuTest, TheMoreGamesBoxIsIgnoredWhileTheCostumePopupIsOpen) {
  open();
  openCostumePopupAt(2.0);
  // Counts the whole log, so the touch must add nothing at all: no click, no event and no scene.
  const auto before = h.log(0).size();
  h.tap("ads/moregames_box.png");
  h.wait(1.0);
  EXPECT_EQ(h.log(0).size(), before);
}

TEST_F(MainMenuTest, TheMoreGamesBoxLogsItsEventClicksAndOpensTheGateAlsoUnderTheExitPopup) {
  open();
  h.waitUntil(2.0);
  h.runner.key(engine::kKeyBack);
  h.waitUntil(3.0);
  // The exit popup is open here and the box still answers, unlike under the costume popup.
  h.tap("ads/moregames_box.png");
  EXPECT_THAT(h.linesAt("host", 3.0), ::testing::Contains("LogFirebaseEvent \"moregames_click\""));
  EXPECT_THAT(h.linesAt("effect", 3.0), ::testing::Contains(kClick));
  // The page of links out of the app lies behind the parent gate, after the click is heard.
  h.waitUntil(3.35 - kFrame);
  EXPECT_THAT(h.lines("scene", 3.0), IsEmpty());
  h.waitUntil(3.35);
  EXPECT_THAT(h.linesAt("scene", 3.35), ElementsAre("Verifikasi"));
  EXPECT_THAT(h.linesAt("transition", 3.35), ElementsAre("none 0.000"));
  h.wait(5.0);
  // Five more seconds show that the gate opens once only.
  EXPECT_THAT(h.lines("scene", 3.0), ElementsAre("3.350 Verifikasi"));
  EXPECT_THAT(h.lines("host"), Not(Contains(testing::HasSubstr("hideBannerAd"))));
}

// --- The buttons that leave the menu -----------------------------------------------------------

TEST(MainMenuButtons, StopTheVoicesClickPulseAndLeave0Point35SecondsLater) {
  struct Case {
    const char* picture;
    // The same function that builds the next scene, called below to find out whether that scene
    // can be built at all.
    engine::ScenePtr (*destination)(engine::Director&);
    const char* transition;
  };
  const Case cases[] = {
      {"menu/b_study1.png", volumeChoiceScene, "flip 1.000"},
      {"menu/b_play1.png", gameSelectionScene, "fade 0.500"},
      {"menu/b_setting1.png", parentGateScene, "none 0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    // A destination may return null, and then no transition is expected. The question is put to a
    // separate harness so that it leaves no trace in the log or random engine of the one under
    // test.
    const bool built = [&] {
      AppHarness probe;
      return c.destination(probe.director()) != nullptr;
    }();
    AppHarness h;
    h.start(MainMenu::createScene(h.director()));
    h.wait(2.0);
    engine::Node& button = h.showing(c.picture);
    h.tap(c.picture);
    // The sub-title speaks until 2.8 s at least: the music it lowered comes back at once.
    EXPECT_THAT(h.log(2.0), ElementsAre("2.000 music volume 1.0", "2.000 effects stop-all",
                                        "2.000 effect " + effect(kClickSound)));
    // The pulse takes 0.1 s down to 0.8 and 0.1 s back, so the button is at full size again before
    // the menu leaves.
    h.waitUntil(2.1);
    EXPECT_NEAR(button.scale(), 0.8f, 1e-4);
    h.waitUntil(2.2);
    EXPECT_NEAR(button.scale(), 1.0f, 1e-4);
    h.waitUntil(2.35 - kFrame);
    EXPECT_THAT(h.logOf({"transition"}, 2.0), IsEmpty());
    h.waitUntil(2.35);
    if (built)
      EXPECT_THAT(h.logOf({"transition"}, 2.0),
                  ElementsAre(std::string("2.350 transition ") + c.transition));
    else
      EXPECT_THAT(h.logOf({"transition"}, 2.0), IsEmpty());
  }
}

// --- Layout -------------------------------------------------------------------------------------

class MainMenuLayout : public ::testing::TestWithParam<engine::Size> {};

// What the layer draws, bottom first: a child's picture, or for the nodes without one, what
// they hold.
std::string describe(const engine::Node& node) {
  // The own picture is asked for first, so a node that has one is never described by its type. A
  // shade is named after its first child, the popup it carries. A node of another kind gives "?",
  // which matches no expected entry and so fails the comparison.
  if (!node.currentPicture().empty()) return node.currentPicture();
  if (dynamic_cast<const engine::Menu*>(&node)) return "menu";
  if (dynamic_cast<const engine::LayerColor*>(&node) && !node.children().empty())
    return "shade over " + node.children().front()->currentPicture();
  return "?";
}

TEST_P(MainMenuLayout, FollowsTheDesignFrame) {
  AppHarness h(GetParam());
  h.start(MainMenu::createScene(h.director()));
  const engine::Size v = h.director().visibleSize();
  const float W = v.width, H = v.height;
  // The shift that centres the 1280x768 design on the screen. At 1920x1080 it is {320, 156}, so
  // the study button, designed at {491, 370}, belongs at {811, 526}.
  const engine::Vec2 m{(W - 1280) / 2, (H - 768) / 2};

  auto* layer = h.director().runningScene()->children().front().get();
  std::vector<std::string> drawn;
  // The order of the children is checked along with their z order, and the indices 3, 6 and 7 used
  // below rest on this list.
  for (const auto& child : layer->children())
    drawn.push_back(std::to_string(child->localZOrder()) + " " + describe(*child));
  EXPECT_THAT(drawn, ElementsAre("0 menu/bg.png", "0 menu/character/badanCowok.png",
                                 "0 menu/character/badanCewek.png", "1 menu", "1 menu/judul.png",
                                 "1 ads/moregames_box.png", "1 shade over menu/box-exit.png",
                                 "2 shade over menu/kostum/panelKostum1.png"));
  // Entries 6 and 7 are the shades of the exit and costume popups. Each must cover the whole
  // visible screen, whatever its size.
  for (std::size_t shade : {6u, 7u}) {
    const auto& layerColor = *layer->children()[shade];
    EXPECT_EQ(layerColor.color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(layerColor.opacity(), 100);
    EXPECT_EQ(layerColor.contentSize(), v);
    expectNear(layerColor.position(), {0, 0}, "shade");
  }
  auto& menu = *layer->children()[3];
  std::vector<std::string> items;
  for (const auto& item : menu.children()) items.push_back(item->currentPicture());
  EXPECT_THAT(items, ElementsAre("menu/b_play1.png", "menu/b_study1.png", "menu/b_kostum.png",
                                 "menu/b_setting1.png"));
  // With the menu itself at the origin, the positions of its items can be read as screen
  // positions.
  expectNear(menu.position(), {0, 0}, "menu");

  // Sizes are read from the nodes, because several expected places are measured from a picture's
  // edge. The settings button, for one, keeps 5 units from the left and top of the screen.
  const engine::Size setting = h.showing("menu/b_setting1.png").contentSize();
  const engine::Size panel = h.showing("menu/kostum/panelKostum1.png").contentSize();
  const engine::Size box = h.showing("menu/box-exit.png").contentSize();
  const engine::Size games = h.showing("ads/moregames_box.png").contentSize();
  // Positions are relative to the parent. The background, menu items, title, characters and the
  // two popup boxes are measured on the screen, while the costumes, the exit text and its buttons,
  // and the advert are measured inside the picture that holds them.
  const struct {
    const char* picture;
    engine::Vec2 at;
    int z;
  } placed[] = {
      {"menu/bg.png", {W / 2, H / 2}, 0},
      {"menu/b_study1.png", m + engine::Vec2{491, 370}, 0},
      {"menu/b_play1.png", m + engine::Vec2{789, 370}, 0},
      {"menu/b_kostum.png", {W / 2, m.y + 180}, 0},
      {"menu/b_setting1.png", {setting.width / 2 + 5, H - setting.height / 2 - 5}, 0},
      {"menu/judul.png", m + engine::Vec2{672, 646}, 1},
      {"menu/character/badanCowok.png", m + engine::Vec2{216, 365}, 0},
      {"menu/character/badanCewek.png", m + engine::Vec2{1086, 331}, 0},
      {"ads/moregames_box.png", {W, H}, 1},
      {"ads/com_warnelo_zabolu.png", {games.width / 2, games.height - 10}, 1},
      {"menu/kostum/panelKostum1.png", {W / 2, 1.5f * H}, 0},
      {"menu/kostum/kostumBoy.png", {204, panel.height - 240}, 0},
      {"menu/kostum/kostumGirl.png", {563, panel.height - 240}, 0},
      {"menu/box-exit.png", {W / 2, 1.5f * H}, 0},
      {"menu/text-exit.png", {box.width / 2, box.height / 2}, 0},
      {"menu/b_nanti.png", {187, box.height - 340}, 0},
      {"menu/b_review.png", {515, box.height - 340}, 0},
  };
  for (const auto& p : placed) {
    engine::Node& node = h.showing(p.picture);
    expectNear(node.position(), p.at, p.picture);
    EXPECT_EQ(node.localZOrder(), p.z) << p.picture;
  }
  // Anchored at its top right, the box placed at {W, H} fits into the screen's corner at both
  // sizes. The advert hangs by the middle of its top edge.
  expectNear(h.showing("ads/moregames_box.png").anchorPoint(), {1, 1}, "more-games anchor");
  expectNear(h.showing("ads/com_warnelo_zabolu.png").anchorPoint(), {0.5f, 1}, "advert anchor");
  EXPECT_EQ(h.showing("menu/kostum/kostumBoy.png").tag(), 1);
  EXPECT_EQ(h.showing("menu/kostum/kostumGirl.png").tag(), 2);

  // The two close buttons sit on their popup's top-right corner; the two titles differ.
  const auto closes = h.allShowing("menu/b_exit.png");
  // Exactly two, one for each popup; each is then measured against its own parent.
  ASSERT_EQ(closes.size(), 2u);
  for (auto* close : closes) {
    const engine::Size parent = close->parent()->contentSize();
    expectNear(close->position(), {parent.width, parent.height}, "close button");
  }
  const auto titles = h.allShowing("menu/kostum/judul.png");
  ASSERT_EQ(titles.size(), 1u);
  expectNear(titles[0]->position(), {panel.width / 2, panel.height}, "popup title");

  // A new menu starts with both popups hidden, although their nodes already exist.
  for (auto* hidden : {"menu/kostum/panelKostum1.png", "menu/box-exit.png"})
    EXPECT_FALSE(h.showing(hidden).isVisibleInTree()) << hidden;
}

// At 1280x768 the centring shift is zero, so only the second size can reveal a place that forgets
// to add it.
INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLayout,
                         ::testing::Values(engine::Size{1280, 768}, engine::Size{1920, 1080}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
