/*
 * Drives the settings page on a simulated clock and checks what a player would see, hear and
 * cause. A test prepares the store or settings, starts the scene, waits until a chosen moment,
 * then touches a button by its picture name or presses Back. The results are read from
 * time-stamped log lines sorted by kind (music, store, effect, host, link, scene, transition) and
 * from the nodes then showing. Time moves only when a test waits, so stamps are compared exactly
 * and the order of waits and touches matters. The second half measures the landed page on several
 * screen sizes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/sprite.h"
#include "menu_cases.h"
#include "menus/setting.h"
#include "tests/support/app_harness.h"

namespace {

using namespace menus_testing;
using namespace testing_support;
using testing::ElementsAre;

const std::string kMusicOn = "menu/setting/b_music-on.png";
const std::string kMusicOff = "menu/setting/b_music-off.png";

// The smallest scale `node` takes over the next 0.3 s.
float smallestScaleOver(AppHarness& h, const engine::Node& node) {
  // The scale before the first frame counts too. The call moves the clock on by 18 frames, so
  // callers work out their next wait from the runner's present time.
  float smallest = node.scale();
  for (int frame = 0; frame < 18; ++frame) {
    h.wait(kFrame);
    smallest = std::min(smallest, node.scale());
  }
  return smallest;
}

// The parameter is the stored music choice the page finds when it is built.
class SettingsMusic : public testing::TestWithParam<bool> {};

TEST_P(SettingsMusic, SwitchStopsOrStartsTheThemeAndStoresTheChoice) {
  const bool startsOn = GetParam();
  AppHarness h;
  // Stored before the scene is created, so that the page is built with this choice already in
  // place.
  h.store.setBool("bgmusic_play", startsOn);
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);

  // Each touch flips the music, the stored value and the picture; the second undoes the first.
  bool on = startsOn;
  for (const double at : {2.0, 2.5}) {
    SCOPED_TRACE("touch at " + stamp(at));
    // Waits up to an absolute time: nothing on the first pass, as the clock is already at 2.0, and
    // half a second on the second.
    h.wait(at - h.runner.now());
    // Before the flip `on` still names the picture being shown, which is the one to touch; the
    // checks below use the flipped value.
    h.tap(on ? kMusicOn : kMusicOff);
    on = !on;
    // Starting from off, the lines are "2.000 play sound/theme.mp3 loop=1" and then "2.500 stop";
    // starting from on, the stop comes first.
    EXPECT_EQ(h.lines("music").back(), stamp(at) + (on ? " play sound/theme.mp3 loop=1" : " stop"));
    EXPECT_EQ(h.lines("store").back(), stamp(at) + " set bgmusic_play=" + (on ? "true" : "false"));
    EXPECT_EQ(h.lines("effect").back(), stamp(at) + " " + kRightClick);
    EXPECT_EQ(h.store.getBool("bgmusic_play"), on);
    EXPECT_NE(findShowing(h.director(), on ? kMusicOn : kMusicOff), nullptr);
    EXPECT_EQ(findShowing(h.director(), on ? kMusicOff : kMusicOn), nullptr);
  }
  // One line for each touch and no more: a music line written while the page was being built would
  // make this three.
  EXPECT_EQ(h.lines("music").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FromEitherState, SettingsMusic, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// One button of the upper row and what touching it must cause. `designX` is measured from the left
// of the design frame, not of the screen, and `kind` names the log in which `fields` is looked
// for.
struct RowTouch {
  std::string picture;
  float designX;
  double drop;  // how long the button takes to land
  std::string kind;
  std::string fields;  // the line the touch leads to, `after` seconds later
  double after;
};

class SettingsRowTouch : public testing::TestWithParam<RowTouch> {};

TEST_P(SettingsRowTouch, WorksWhileTheButtonIsStillDropping) {
  AppHarness h;
  h.store.setBool("bgmusic_play", true);
  h.start(Setting::createScene(h.director()));
  // Three tenths into its drop, on the frame: on the screen, well above where it lands.
  const double touchAt = std::round(0.3 * GetParam().drop * 60) / 60;
  h.wait(touchAt);
  const engine::Node* button = findShowing(h.director(), GetParam().picture);
  ASSERT_NE(button, nullptr);
  // Half of what the screen has beyond the design frame, which puts the frame in the middle;
  // design positions are shifted by it.
  const engine::Vec2 m = (h.director().visibleSize() - kDesignSize) * 0.5f;
  // The drop is straight down, so x already has its final value in mid-air.
  EXPECT_EQ(button->position().x, m.x + GetParam().designX);
  EXPECT_GT(button->position().y, m.y + 372 + 100);
  EXPECT_LT(button->position().y, h.director().visibleSize().height);

  h.tap(GetParam().picture);
  EXPECT_EQ(h.lines("effect").back(), stamp(touchAt) + " " + kRightClick);
  // With `after` at 0 no time passes and the effect must carry the touch's own stamp. The credits
  // button, touched at frame 25, must change the scene half a second later, at about 0.917 s.
  h.wait(GetParam().after);
  EXPECT_EQ(h.lines(GetParam().kind).back(),
            stamp(touchAt + GetParam().after) + " " + GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowButton, SettingsRowTouch,
    testing::Values(RowTouch{kMusicOn, 293, 1.2, "store", "set bgmusic_play=false", 0},
                    RowTouch{"menu/setting/b_rate.png", 433, 1.3, "host", "ShowRateReview", 0},
                    RowTouch{"menu/setting/b_add.png", 567, 1.5, "host", "openPublisherPage", 0},
                    RowTouch{"menu/setting/b_mail.png", 700, 1.7, "host", "showMail", 0},
                    // The default page id of the app's settings.
                    RowTouch{"menu/setting/b_fb.png", 837, 1.9, "link", "\"fb://page/warnelo\"", 0},
                    RowTouch{"menu/setting/b_credit.png", 974, 1.4, "scene", "Info", 0.5}),
    [](const auto& info) {
      // "menu/setting/b_music-on.png" -> "musicon"
      std::string name;
      // Starts just past "/b_" and keeps letters and digits only, since GoogleTest refuses a dash
      // or a dot in a parameter's name. The cast is needed because isalnum is undefined for
      // negative char values.
      for (char c : info.param.picture.substr(info.param.picture.rfind("/b_") + 3))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      // The dot is already gone, so the three characters cut here are "png".
      return name.substr(0, name.size() - 3);
    });

TEST(SettingsPage, SocialLinkUsesThePageIdSetting) {
  AppHarness h;
  h.runner.settings().set(settings::kSocialPageId, "1234567890");
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  h.tap("menu/setting/b_fb.png");
  EXPECT_THAT(h.lines("link"), ElementsAre("2.000 \"fb://page/1234567890\""));
}

TEST(SettingsPage, RowTitleAndReportDropWithTheirOwnDurationsAndBounce) {
  AppHarness h({1024, 768});  // a 4:3 screen: the design frame sits 96 up
  // Music off makes the page show the off picture, the one the table below looks up.
  h.store.setBool("bgmusic_play", false);
  h.start(Setting::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();
  const engine::Vec2 m = (visible - kDesignSize) * 0.5f;
  // With 96 added, the row lands at y 468, the report button at 328 and the title at 671.
  ASSERT_EQ(m.y, 96);

  struct Drop {
    std::string picture;
    engine::Vec2 target;
    double duration;
  };
  // Kept in order of rising duration: the last loop waits from one landing to the next and would
  // need a negative wait if a shorter drop followed a longer one.
  const std::vector<Drop> drops = {
      {kMusicOff, m + engine::Vec2{293, 372}, 1.2},
      {"menu/setting/b_rate.png", m + engine::Vec2{433, 372}, 1.3},
      {"menu/setting/b_credit.png", m + engine::Vec2{974, 372}, 1.4},
      {"menu/setting/b_add.png", m + engine::Vec2{567, 372}, 1.5},
      {"menu/setting/b_laporan.png", {visible.width / 2 - 70, m.y + 232}, 1.6},
      {"menu/setting/b_mail.png", m + engine::Vec2{700, 372}, 1.7},
      {"menu/setting/b_fb.png", m + engine::Vec2{837, 372}, 1.9},
      {"menu/judul.png", {visible.width / 2, m.y + 575}, 2.0},
  };
  // Found once, at time 0, and followed from then on. The nodes belong to the scene, which stays
  // on for the whole test.
  std::vector<const engine::Node*> nodes;
  for (const auto& drop : drops) {
    nodes.push_back(findShowing(h.director(), drop.picture));
    ASSERT_NE(nodes.back(), nullptr) << drop.picture;
    // Each starts exactly one screen height above where it lands.
    EXPECT_EQ(nodes.back()->position(),
              (engine::Vec2{drop.target.x, drop.target.y + visible.height}))
        << drop.picture;
  }

  h.wait(0.5);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // Half a second is a different share of each drop, 0.25 of the title's 2.0 s but about 0.42 of
    // the music button's 1.2 s, so a wrong duration shows here. What is left of the fall is 1 -
    // eased screen heights.
    const double eased = engine::easing::bounceOut(0.5 / drops[i].duration);
    EXPECT_NEAR(nodes[i]->position().y, drops[i].target.y + visible.height * (1 - eased), 1e-3)
        << drops[i].picture;
  }
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // The first wait is 0.7 s, from 0.5 to 1.2, and the later ones 0.1 or 0.2 s.
    h.wait(drops[i].duration - h.runner.now());
    EXPECT_NEAR(nodes[i]->position().y, drops[i].target.y, 1e-3) << drops[i].picture;
    // Landing must also end the action, with nothing left running on the node.
    EXPECT_EQ(nodes[i]->numberOfRunningActions(), 0u) << drops[i].picture;
  }
  // The report button is there to be used.
  EXPECT_EQ(h.runner.touchableCount("menu/setting/b_laporan.png"), 1);
}

TEST(SettingsPage, BackgroundShowsTheMiddleOfItsPictureAsLargeAsTheScreen) {
  for (const engine::Size frame : {engine::Size{1920, 1080}, engine::Size{1024, 768}}) {
    SCOPED_TRACE(sizeName(frame));
    AppHarness h(frame);
    h.start(Setting::createScene(h.director()));
    const engine::Size visible = h.director().visibleSize();
    // The cast gives null both when nothing is found and when the node is no sprite, so the one
    // assertion below covers both.
    auto* background = dynamic_cast<engine::Sprite*>(findShowing(h.director(), "menu/bg.png"));
    ASSERT_NE(background, nullptr);
    const engine::Size picture = background->picture().size;
    ASSERT_GT(picture.width, 0);
    // The margins cut off on opposite sides are equal: a picture 400 wider than the screen is
    // shown from x 200. The part shown has the screen's own size, so it is not stretched.
    EXPECT_EQ(
        background->textureRect(),
        (engine::Rect{{(picture.width - visible.width) / 2, (picture.height - visible.height) / 2},
                      visible}))
        << frame.width;
    EXPECT_EQ(background->position(), (engine::Vec2{visible.width / 2, visible.height / 2}));
    EXPECT_EQ(findShowing(h.director(), "stage/white.png")->position(),
              (engine::Vec2{visible.width / 2, visible.height / 2}));
    // Half its size plus 5 keeps the button's edges 5 from the left and the top of the screen,
    // whatever the screen's shape.
    const engine::Node* back = findShowing(h.director(), "stage/b_back.png");
    EXPECT_EQ(back->position(),
              (engine::Vec2{back->contentSize().width / 2 + 5,
                            visible.height - back->contentSize().height / 2 - 5}));
    EXPECT_EQ(h.lines("host").front(), "0.000 trackLayar \"Setting Page\"");
  }
}

TEST(SettingsPage, CreditsFadeInHalfASecondAfterTheirButtonIsPressed) {
  AppHarness h;
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  h.tap("menu/setting/b_credit.png");
  const engine::Node* credit = findShowing(h.director(), "menu/setting/b_credit.png");
  // The press shrinks the button to 0.8. Watching it takes the clock to 2.3, still before the page
  // is replaced, so the node is there to be read.
  EXPECT_FLOAT_EQ(smallestScaleOver(h, *credit), 0.8f);
  // Stops one frame short of 2.5 to prove the change does not come early; the single frame after
  // it must bring the credits.
  h.wait(2.5 - h.runner.now() - kFrame);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Setting"));
  h.wait(kFrame);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Setting", "2.500 Info"));
  EXPECT_EQ(h.lines("transition").back(), "2.500 fade 1.000");
}

// Each parameter is a way of going back, the button or the Back key, with the smallest scale the
// button should reach in that case.
class SettingsBack : public testing::TestWithParam<BackWay> {};

TEST_P(SettingsBack, ReturnsToTheMainMenuAfter035s) {
  AppHarness h;
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  const engine::Node* back = findShowing(h.director(), "stage/b_back.png");
  if (GetParam().byButton)
    h.tap("stage/b_back.png");
  else
    h.runner.key(engine::kKeyBack);
  EXPECT_EQ(h.lines("effect").back(), "2.000 " + kRightClick);
  EXPECT_FLOAT_EQ(smallestScaleOver(h, *back), GetParam().smallestScale);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Setting"));
  // The scale watch ended at 2.3, so only 0.05 s, three frames, is left to wait.
  h.wait(2.35 - h.runner.now());
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Setting", "2.350 MainMenu"));
  EXPECT_EQ(h.lines("transition").back(), "2.350 none 0.000");
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsBack, testing::ValuesIn(kBackWays), backWayName);

// Nothing is waited for after the touch, so the click and the new scene must both be stamped
// 2.000.
TEST(SettingsPage, ReportButtonClicksAndOpensTheReportAtOnce) {
  AppHarness h;
  h.start(Setting::createScene(h.director()));
  h.wait(2.0);
  h.tap("menu/setting/b_laporan.png");
  EXPECT_EQ(h.lines("effect").back(), "2.000 " + kRightClick);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Setting", "2.000 Laporan"));
  EXPECT_EQ(h.lines("transition").back(), "2.000 none 0.000");
}

}  // namespace

namespace {

// A node's rectangle on the screen, its transform and its parents' included.
engine::Rect onScreen(const engine::Node& node) {
  // Two opposite corners are enough for a node that is moved or scaled; a turned one would need
  // all four.
  const engine::Size s = node.contentSize();
  const engine::Vec2 low = node.convertToWorldSpace({0, 0});
  const engine::Vec2 high = node.convertToWorldSpace({s.width, s.height});
  return {low, {high.x - low.x, high.y - low.y}};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 10 is clear of one starting there.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
         a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Once landed, at every size: each button and word of the page stands on the panel's face,
// clear of its rim (17 inside its top edge, 29 inside its bottom one, over the shadow), none
// over another; the second row stands in the middle, and the switch's words beside it.
TEST(SettingsPage, BothRowsAndTheSwitchsWordsStandApartOnThePanelsFace) {
  for (const engine::Size frame :
       {engine::Size{1280, 768}, engine::Size{1024, 768}, engine::Size{2400, 1080}}) {
    SCOPED_TRACE(sizeName(frame));
    AppHarness h(frame);
    h.start(Setting::createScene(h.director()));
    // Past the longest drop, the title's 2.0 s, so everything is measured at rest.
    h.wait(2.5);
    const engine::Rect panel = onScreen(h.showing("stage/white.png"));
    constexpr float kClear = 10;
    const float faceBottom = panel.origin.y + 29, faceTop = panel.origin.y + panel.size.height - 17;
    std::vector<std::pair<std::string, engine::Rect>> pieces;
    // The order matters: the checks at the end take the report button and the switch by their
    // places, 6 and 7. The off pictures are the ones shown when nothing has been stored.
    for (const char* picture :
         {"menu/setting/b_music-off.png", "menu/setting/b_rate.png", "menu/setting/b_add.png",
          "menu/setting/b_mail.png", "menu/setting/b_fb.png", "menu/setting/b_credit.png",
          "menu/setting/b_laporan.png", "menu/setting/b_pintar-off.png", "menu/setting/b_anak.png"})
      pieces.emplace_back(picture, onScreen(h.showing(picture)));
    const engine::Node& smart = h.showing("menu/setting/b_pintar-off.png");
    std::vector<std::string> words;
    for (const auto& child : smart.children())
      if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
        // The switch's words are labels among its children; they join the pieces so that they too
        // are checked against the rim and the buttons.
        words.push_back(label->string());
        pieces.emplace_back(label->string(), onScreen(*label));
      }
    EXPECT_EQ(words, (std::vector<std::string>{"Latihan pintar", "Mati"}));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const auto& [name, r] = pieces[i];
      SCOPED_TRACE(name);
      EXPECT_GE(r.origin.y, faceBottom + kClear);
      EXPECT_LE(r.origin.y + r.size.height, faceTop - kClear);
      EXPECT_GE(r.origin.x, panel.origin.x + 17 + kClear);
      EXPECT_LE(r.origin.x + r.size.width, panel.origin.x + panel.size.width - 17 - kClear);
      // Comparing only with earlier pieces tests each pair once: nine pictures and two words make
      // 55 pairs.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(overlap(r, pieces[j].second)) << "over " << pieces[j].first;
    }
    // The report button and the switch: either side of the screen's middle, level.
    const engine::Rect report = pieces[6].second, pintar = pieces[7].second;
    // Centres equally far from the middle add up to the screen's width: 70 to the left and 70 to
    // the right cancel out.
    EXPECT_NEAR(report.origin.x + report.size.width / 2 + pintar.origin.x + pintar.size.width / 2,
                h.director().visibleSize().width, 0.5f);
    EXPECT_EQ(report.origin.y, pintar.origin.y);
  }
}

}  // namespace
