/*
 * Runs the app's start in a harness and checks the recorded trace of what it did. The splash and
 * fit tests launch an AppDelegate, let the harness's clock run, then compare lines made of a time,
 * a kind and a text, or look at the nodes on screen. The first-launch and AdmobHelper tests launch
 * no app: they call the function under test directly with the harness's store or director.
 * Anything that shapes a launch, such as the frame size or the arrival of assets, has to be set
 * before `launch`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "engine/timeline.h"
#include "shell/admob_helper.h"
#include "shell/app_delegate.h"
#include "shell/stored_keys.h"

namespace {

using testing_support::AppHarness;

// The side that limits the scale is fixed and the other one grows. For 1920 x 1080 the scale is
// 1080 / 768 = 1.40625, so the width shows 1920 / 1.40625 = 1365.333 units. For 1024 x 768 it is
// 1024 / 1280 = 0.8, so the height shows 960. A frame of exactly 5:3 counts as FixedWidth.
TEST(Fit, TheDesignFillsOneSideAndCentresTheRest) {
  struct Case {
    engine::Size frame;
    engine::FitPolicy policy;
    engine::Size visible;
    engine::Vec2 margin;
  };
  const Case cases[] = {
      {{1920, 1080}, engine::FitPolicy::FixedHeight, {1365.333f, 768}, {42.667f, 0}},
      {{1024, 768}, engine::FitPolicy::FixedWidth, {1280, 960}, {0, 96}},
      {{2000, 1200}, engine::FitPolicy::FixedWidth, {1280, 768}, {0, 0}},  // exactly 5:3
      {{1280, 768}, engine::FitPolicy::FixedWidth, {1280, 768}, {0, 0}},
      {{768, 1024}, engine::FitPolicy::FixedWidth, {1280, 1706.667f}, {0, 469.333f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing_support::sizeName(c.frame));
    AppHarness h(c.frame);
    AppDelegate app;
    h.runner.launch(app);
    EXPECT_EQ(h.director().fitPolicy(), c.policy) << c.frame.width << "x" << c.frame.height;
    EXPECT_EQ(h.director().viewName(), "lumorapa1");
    const engine::Size v = h.director().visibleSize();
    EXPECT_NEAR(v.width, c.visible.width, 1e-3);
    EXPECT_NEAR(v.height, c.visible.height, 1e-3);
    // The margin is half of what is visible beyond the design: (1365.333 - 1280) / 2 = 42.667.
    const engine::Vec2 m = (v - kDesignSize) * 0.5f;
    EXPECT_NEAR(m.x, c.margin.x, 1e-3);
    EXPECT_NEAR(m.y, c.margin.y, 1e-3);
  }
}

TEST(Splash, LogoThenTitleThenTheMenuFade) {
  AppHarness h;
  AppDelegate app;
  h.runner.launch(app);
  // The fade starts at 6.5 s and lasts 2 s, so by 9 s it is over.
  h.wait(9);
  const auto effects = h.lines("effect");
  // At least two, since only the first two effects belong to this check; stopping here also keeps
  // the indexing below in range.
  ASSERT_GE(effects.size(), 2u);
  EXPECT_EQ(effects[0], "0.000 sound/warnelo.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0");
  EXPECT_EQ(effects[1], "2.500 sound/tovi.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0");
  const auto transitions = h.lines("transition");
  ASSERT_EQ(transitions.size(), 2u);
  EXPECT_EQ(transitions[0], "0.000 none 0.000");
  EXPECT_EQ(transitions[1], "6.500 fade 2.000");
  EXPECT_EQ(h.lines("scene").front(), "0.000 HelloWorld");
}

TEST(Splash, TheTitleAnimationStandsWhereTheLogoWas) {
  AppHarness h({1920, 1080});
  AppDelegate app;
  h.runner.launch(app);
  // 2.5 s is the moment the title takes over from the logo, so the animation is already in the
  // tree and playing.
  h.wait(2.5);
  engine::TimelineNode* title = nullptr;
  for (const auto& child : h.director().runningScene()->children().front()->children())
    if (auto* t = dynamic_cast<engine::TimelineNode*>(child.get())) title = t;
  ASSERT_NE(title, nullptr);
  // The wide frame adds a left margin of 42.667 units, which the title's x has to include; y has
  // no margin here.
  EXPECT_NEAR(title->position().x, 42.667f + 720, 1e-3);
  EXPECT_FLOAT_EQ(title->position().y, 300);
  EXPECT_FLOAT_EQ(title->scale(), 1.3f);
  EXPECT_TRUE(title->isPlaying());
}

// Only running time counts towards the title. One second passes before the pause, so 1.5 of the
// 2.5 seconds are left when the app returns at 6 s, and the title sounds at 7.5 s.
TEST(Splash, TheBackgroundPausesTheChainAndTheJingle) {
  AppHarness h;
  AppDelegate app;
  h.runner.launch(app);
  h.wait(1);
  h.runner.background();
  h.wait(5);
  h.runner.foreground();
  h.wait(2);
  // Log messages are left out, so that only what the app did to the frame, music and effects is
  // compared.
  std::vector<std::string> log;
  for (const auto& line : h.log(1))
    if (line.find(" log ") == std::string::npos) log.push_back(line);
  const std::vector<std::string> expected = {
      "1.000 frame paused",
      "1.000 music pause",
      "1.000 effects pause-all",
      "6.000 frame running",
      "6.000 music resume",
      "6.000 effects resume-all",
      "7.500 effect sound/tovi.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0",
  };
  ASSERT_GE(log.size(), expected.size());
  // The 7 is the length of `expected` and must change with it. Lines after those are not compared.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 7), expected);
}

// The main menu's part of the tree arriving at `arrival` seconds (0: there from the start, as on
// a disk), and no other part at all: the menu fades in when the splash is over and its own part
// is there, never before and never later; until then the title stays on show with the loading
// stars under it.
TEST(Splash, TheMenuWaitsForItsOwnPartOfTheTree) {
  // `waitingLines` is how many log lines about assets the wait leaves behind; it is zero when the
  // part arrives before the splash is over.
  struct Case {
    double arrival;
    const char* fadeAt;
    std::size_t waitingLines;
  };
  // The fade starts at the later of 6.5 s and the arrival: 6.4 still gives 6.500, while 10 gives
  // 10.000.
  const Case cases[] = {{0, "6.500 fade 2.000", 0},
                        {6.4, "6.500 fade 2.000", 0},
                        {10, "10.000 fade 2.000", 2},
                        {31.25, "31.250 fade 2.000", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrival);
    AppHarness h;
    h.assets().setArrival(
        [&h, &c](const std::string& part) { return part == "menu" && h.now() >= c.arrival; });
    AppDelegate app;
    h.runner.launch(app);
    // Only the cases that really wait, 10 and 31.25, have a stretch after the splash in which to
    // look at the loading stars.
    if (c.arrival > 7) {
      h.waitUntil(6);
      // The title animation may show the same star picture, so its stars are counted before the
      // splash ends and the loading stars are checked as three more.
      const auto timelineStars = h.allShowing("sarvik/star.png").size();
      h.waitUntil(c.arrival - 0.5);
      EXPECT_EQ(h.lines("scene").size(), 1u);
      EXPECT_EQ(h.allShowing("sarvik/star.png").size(), timelineStars + 3);
      EXPECT_EQ(h.showing("sarvik/title.png").displayedOpacity(), 255);
    }
    // Leaves the 2 s fade time to finish, with a second to spare, counted from the later of the
    // two moments: 9.5 s for an arrival at 0, 34.25 s for 31.25.
    h.waitUntil(std::max(c.arrival, 6.5) + 3);
    EXPECT_EQ(h.lines("transition").back(), c.fadeAt);
    const auto scene = h.lines("scene").back();
    // Cutting at the first space drops the time, so the name is compared whatever the arrival was.
    EXPECT_EQ(scene.substr(scene.find(' ')), " MainMenu");
    std::size_t waiting = 0;
    for (const auto& line : h.lines("log"))
      if (line.find("\"assets: ") != std::string::npos) ++waiting;
    EXPECT_EQ(waiting, c.waitingLines);
  }
}

// The setup runs twice but each value is written once: the second run finds what the first one
// stored and leaves it alone.
TEST(FirstLaunch, WritesTheStartingValuesOnceInOrder) {
  AppHarness h;
  runFirstLaunchSetup(h.director().store());
  runFirstLaunchSetup(h.director().store());
  EXPECT_EQ(h.lines("store"),
            (std::vector<std::string>{"0.000 set awal=true", "0.000 set bgmusic_play=true",
                                      "0.000 set peci1=1", "0.000 set baju1=1", "0.000 set baju2=1",
                                      "0.000 set jilbab2=1"}));
}

// With "awal" already set, the setup writes nothing, so music that was switched off stays off
// instead of going back to the starting value of true.
TEST(FirstLaunch, KeepsWhatALaterLaunchFinds) {
  AppHarness h;
  h.store.setBool("awal", true);
  h.store.setBool("bgmusic_play", false);
  runFirstLaunchSetup(h.director().store());
  EXPECT_TRUE(h.lines("store").empty());
  EXPECT_FALSE(h.store.getBool("bgmusic_play"));
}

// The host's method names are matched by exact text and don't always follow the C++ names:
// setScreenName calls "trackLayar". That request also writes a log line, so eight requests give
// nine lines.
TEST(AdmobHelper, EachRequestCallsItsHostMethod) {
  AppHarness h;
  engine::Director& d = h.director();
  AdmobHelper::setScreenName(d, "Main Menu");
  AdmobHelper::LogFirebaseEvent(d, "moregames_click");
  AdmobHelper::ShowAdInterstitial(d);
  AdmobHelper::showBannerAd(d);
  AdmobHelper::hideBannerAd(d);
  AdmobHelper::showRateReview(d);
  AdmobHelper::openPublisherPage(d);
  AdmobHelper::ShowMail(d);
  EXPECT_EQ(h.log(), (std::vector<std::string>{
                         "0.000 host trackLayar \"Main Menu\"",
                         "0.000 log \"Set Screen Name = Main Menu\"",
                         "0.000 host LogFirebaseEvent \"moregames_click\"",
                         "0.000 host showAdInterstitial",
                         "0.000 host showBannerAd",
                         "0.000 host hideBannerAd",
                         "0.000 host ShowRateReview",
                         "0.000 host openPublisherPage",
                         "0.000 host showMail",
                     }));
}

// A host without the class or the method: the request does nothing and the app goes on.
struct AbsentHost : engine::HostBridge {
  // Counts the attempts, so a request that was made and refused can be told from one never made.
  int calls = 0;
  bool callStaticMethod(const std::string&, const std::string&, const std::string&,
                        const std::optional<std::string>&) override {
    ++calls;
    return false;
  }
};

TEST(AdmobHelper, AMissingHostMethodDoesNothing) {
  AppHarness h;
  AbsentHost absent;
  engine::Services services = h.runner.services();
  // The harness's own services with only the host replaced. The values go in by position, so their
  // order must match that of the members of engine::Services.
  engine::Services without{services.audio,  absent,          services.links, services.store,
                           services.assets, services.random, services.log,   services.settings,
                           services.history};
  // The director reaches `absent` through these services, so `absent` has to be declared first and
  // outlive it.
  engine::Director director(without, {1280, 768});
  AdmobHelper::setScreenName(director, "Setting Page");
  // One attempt, with no retry after the refusal. The log line is still written, which shows that
  // the rest of the request goes on without the host.
  EXPECT_EQ(absent.calls, 1);
  EXPECT_EQ(h.log(), std::vector<std::string>{"0.000 log \"Set Screen Name = Setting Page\""});
}

}  // namespace
