/*
 * Checks the more-games page through the event log and the node tree: how it is left, how its
 * header adapts to the screen, and what its web view shows. Tests start the scene in a harness of
 * their own, send a key or a tap and compare the logged lines with their times. The apps page
 * address is a setting, so tests that need one store it before the scene is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web_view.h"
#include "menus/more_games.h"
#include "shell/app_settings.h"
#include "tests/support/app_harness.h"

namespace {

using namespace testing_support;
using testing::ElementsAre;
using testing::IsEmpty;

// The log text without its time. Tests add the moment of the tap in front, as in "1.000 ".
const std::string kTouch = "sound/touch.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0";

// Lines of one kind that mention `word`.
std::vector<std::string> linesWith(const AppHarness& h, const std::string& kind,
                                   const std::string& word) {
  // The lines keep their time in front, so comparing the result checks when something happened as
  // well as what.
  std::vector<std::string> found;
  for (const auto& line : h.lines(kind))
    if (line.find(word) != std::string::npos) found.push_back(line);
  return found;
}

// Looks among the direct children of the first layer in the running scene, not deeper, and returns
// null when no web view is there. A scene with at least one child must already be running.
engine::WebView* webViewOf(engine::Director& director) {
  for (const auto& child : director.runningScene()->children().front()->children())
    if (auto* view = dynamic_cast<engine::WebView*>(child.get())) return view;
  return nullptr;
}

struct LeaveWay {
  const char* name;
  int key;  // 0: the back button
};

class MoreGamesLeave : public testing::TestWithParam<LeaveWay> {};

// Leaves at 1.0 in one of three ways that must end alike, except that the on-screen button makes a
// touch sound and the keys are silent.
TEST_P(MoreGamesLeave, AsksForTheBannerAgainAndReturnsToTheMainMenu) {
  AppHarness h;
  h.start(MoreGames::createScene(h.director()));
  h.wait(1.0);
  if (GetParam().key == 0)
    h.tap("stage/b_back.png");
  else
    h.runner.key(GetParam().key);

  // "BannerAd" matches hiding and showing alike, so this proves one of each, in this order.
  // Without the second the main menu would come back with no request for its banner.
  EXPECT_THAT(linesWith(h, "host", "BannerAd"),
              ElementsAre("0.000 hideBannerAd", "1.000 showBannerAd"));
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 MoreGames", "1.000 MainMenu"));
  // Looks at the last transition alone, so lines logged before the page is left do not matter.
  EXPECT_EQ(h.lines("transition").back(), "1.000 none 0.000");
  const auto touches = linesWith(h, "effect", "sound/touch.mp3");
  if (GetParam().key == 0)
    EXPECT_THAT(touches, ElementsAre("1.000 " + kTouch));
  else
    EXPECT_THAT(touches, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, MoreGamesLeave,
                         testing::Values(LeaveWay{"BackButton", 0},
                                         LeaveWay{"BackKey", engine::kKeyBack},
                                         LeaveWay{"Backspace", engine::kKeyBackspace}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoreGamesPage, OtherKeysKeepThePage) {
  AppHarness h;
  h.start(MoreGames::createScene(h.director()));
  h.runner.key(3);
  h.wait(1.0);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 MoreGames"));
  // Staying on the page also means that the banner is not asked for again.
  EXPECT_THAT(linesWith(h, "host", "BannerAd"), ElementsAre("0.000 hideBannerAd"));
}

class MoreGamesHeader : public testing::TestWithParam<engine::Size> {};

// The bar is stretched sideways while its buttons must not be. At a width of 1920 the bar's factor
// is 1.5, so the back button needs its own factor of 0.8 / 1.5, about 0.53, to appear at 0.8 of
// its picture.
TEST_P(MoreGamesHeader, SpansTheVisibleWidthWhileItsButtonsKeepTheirSize) {
  AppHarness h(GetParam());
  h.start(MoreGames::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();

  engine::Node* header = findShowing(h.director(), "menu/header_moregames.png");
  ASSERT_NE(header, nullptr);
  const engine::Size bar = header->contentSize();
  ASSERT_GT(bar.width, 0);
  EXPECT_FLOAT_EQ(header->scaleX(), visible.width / 1280);
  EXPECT_FLOAT_EQ(header->scaleY(), 1);
  EXPECT_EQ(header->anchorPoint(), (engine::Vec2{0.5f, 1.0f}));
  EXPECT_EQ(header->position(), (engine::Vec2{visible.width / 2, visible.height}));

  struct HeaderButton {
    std::string picture;
    float scale;
  };
  for (const auto& b :
       {HeaderButton{"stage/b_back.png", 0.8f}, HeaderButton{"popup/b_replay.png", 0.6f}}) {
    // The search starts at the header, which proves that the buttons are inside it and so are
    // affected by its stretching.
    engine::Node* button = findShowing(*header, b.picture);
    ASSERT_NE(button, nullptr) << b.picture;
    const engine::Size own = button->contentSize();
    const engine::Size shown = sizeOnScreen(*button);
    EXPECT_NEAR(shown.width, own.width * b.scale, 1e-3) << b.picture;
    EXPECT_NEAR(shown.height, own.height * b.scale, 1e-3) << b.picture;
    EXPECT_EQ(h.runner.touchableCount(b.picture), 1) << b.picture;
  }
  const engine::Node* back = findShowing(*header, "stage/b_back.png");
  const engine::Node* reload = findShowing(*header, "popup/b_replay.png");
  // Positions are in the bar's own unstretched units. The margin of 10 therefore becomes 15 on a
  // screen 1920 wide.
  EXPECT_EQ(back->position(), (engine::Vec2{back->contentSize().width / 2 + 10, bar.height / 2}));
  EXPECT_EQ(reload->position(),
            (engine::Vec2{bar.width - reload->contentSize().width / 2 - 10, bar.height / 2}));
  // The ends of the bar sit on the edges of the screen.
  EXPECT_NEAR(onScreen(*header).x - sizeOnScreen(*header).width / 2, 0, 1e-3);
  EXPECT_NEAR(sizeOnScreen(*header).width, bar.width * visible.width / 1280, 1e-3);
}

// The three widths give the factors 1.5, 1 and 0.8, so the bar is tried stretched, unchanged and
// squeezed.
INSTANTIATE_TEST_SUITE_P(Screens, MoreGamesHeader,
                         testing::Values(engine::Size{1920, 1080}, engine::Size{1280, 768},
                                         engine::Size{1024, 768}),
                         [](const auto& info) { return sizeName(info.param); });

TEST(MoreGamesPage, WebViewBelowTheHeaderShowsTheAppsPageAndReloadsIt) {
  AppHarness h({1920, 1080});
  // The address has to be stored before the scene is created for the page to open with it.
  h.runner.settings().set(settings::kAppsPageAddress, "https://apps.example/warnelo");
  h.start(MoreGames::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();
  engine::WebView* view = webViewOf(h.director());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->url(), "https://apps.example/warnelo");
  EXPECT_TRUE(view->scalesPageToFit());
  EXPECT_EQ(view->anchorPoint(), (engine::Vec2{0.5f, 1.0f}));
  // The anchor is the middle of the top edge, so at 1920 x 1080 the view hangs from y = 960 and
  // its height of 960 reaches the bottom of the screen.
  EXPECT_EQ(view->position(), (engine::Vec2{visible.width / 2, visible.height - 120}));
  EXPECT_EQ(view->contentSize(), (engine::Size{visible.width, visible.height - 120}));

  h.wait(0.5);
  h.tap("popup/b_replay.png");
  // The reload count and the single scene line together show that the view was reloaded in place
  // and the page was not built anew.
  EXPECT_EQ(view->reloadCount(), 1);
  EXPECT_THAT(h.lines("effect"), ElementsAre("0.500 " + kTouch));
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 MoreGames"));
}

// The page links to the maker's apps only where an address is configured: by default there is
// none, the stand-in offers no button and says more games are coming, and a touch opens nothing.
TEST(MoreGamesPage, OffersALinkOnlyWhereAnAppsPageIsConfigured) {
  // A null address means that the setting is left untouched, which is the default state.
  struct Case {
    const char* address;
    bool button;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"https://apps.example/warnelo", true}}) {
    SCOPED_TRACE(c.address ? c.address : "no address configured");
    AppHarness h;
    if (c.address) h.runner.settings().set(settings::kAppsPageAddress, c.address);
    h.start(MoreGames::createScene(h.director()));
    engine::WebView* view = webViewOf(h.director());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), c.address ? c.address : "");
    EXPECT_EQ(view->standIn().action.empty(), !c.button);
    EXPECT_FALSE(view->standIn().heading.empty());
    h.wait(0.5);
    h.tap(*view);
    // The same tap is made in both cases: with an address it logs one link, without one it logs
    // none.
    EXPECT_EQ(h.lines("link").size(), c.button ? 1U : 0U);
  }
}

}  // namespace
