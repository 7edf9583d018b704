#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/layer.h"
#include "menu_cases.h"
#include "menus/verifikasi.h"
#include "tests/support/app_harness.h"

namespace {

using namespace menus_testing;
using namespace testing_support;
using testing::ElementsAre;
using testing::IsEmpty;

const std::string kFolder = "menu/verifikasi/";

std::string digitButton(int digit) {
  return kFolder + "angka" + std::to_string(digit) + ".png";
}

// A seed under which the gate, drawing the digit and then the count from the shared engine,
// asks for `digit` touched `count` times.
std::uint32_t seedFor(int digit, int count) {
  for (std::uint32_t seed = 0;; ++seed) {
    engine::Random draws(seed);
    const int d = draws.uniform(1, 3);
    if (d == digit && draws.uniform(3, 5) == count) return seed;
  }
}

// The challenge pictures on the board of a built gate: the digit's and the count's.
std::pair<std::string, std::string> challengeOf(engine::Scene& gate) {
  engine::Node* board = findShowing(gate, kFolder + "text.png");
  if (!board || board->children().size() != 2) return {};
  return {board->children()[0]->currentPicture(), board->children()[1]->currentPicture()};
}

// Touch feedback seen on the back button of the gate being left, over the next 0.3 s.
float smallestScaleWhileLeaving(AppHarness& h) {
  float smallest = 1;
  for (int frame = 0; frame < 18; ++frame) {
    h.wait(kFrame);
    engine::Scene* gate = h.director().outgoingScene();
    if (!gate) break;
    smallest = std::min(smallest, findShowing(*gate, "stage/b_back.png")->scale());
  }
  return smallest;
}

TEST(ParentGate, DrawsTheChallengeFromTheSharedEngineWithinItsRange) {
  AppHarness h;
  std::set<std::pair<std::string, std::string>> seen;
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    h.random.seed(seed);
    auto gate = Verifikasi::createScene(h.director());
    engine::Random expected(seed);
    const int digit = expected.uniform(1, 3);
    const int count = expected.uniform(3, 5);
    const auto pictures = challengeOf(*gate);
    ASSERT_EQ(pictures.first, kFolder + std::to_string(digit) + ".png") << seed;
    ASSERT_EQ(pictures.second, kFolder + "n" + std::to_string(count) + ".png") << seed;
    seen.insert(pictures);
  }
  // Every digit 1 to 3 with every count 3 to 5, and nothing else.
  std::set<std::pair<std::string, std::string>> everyChallenge;
  for (int digit = 1; digit <= 3; ++digit)
    for (int count = 3; count <= 5; ++count)
      everyChallenge.insert({kFolder + std::to_string(digit) + ".png",
                             kFolder + "n" + std::to_string(count) + ".png"});
  EXPECT_EQ(seen, everyChallenge);
}

struct TouchRun {
  std::vector<int> touches;
  int opensOnTouch;  // 1-based; 0: the gate stays closed
};

class ParentGateRun : public testing::TestWithParam<TouchRun> {};

TEST_P(ParentGateRun, OpensOnceOnTheAskedRunAbout1point8sAfterItsLastTouch) {
  AppHarness h;
  h.random.seed(seedFor(2, 4));
  h.start(Verifikasi::createScene(h.director()));
  h.wait(2.0);  // every number button has grown
  ASSERT_EQ(challengeOf(*h.director().runningScene()),
            std::make_pair(kFolder + "2.png", kFolder + "n4.png"));

  double openedAt = -1;
  for (std::size_t i = 0; i < GetParam().touches.size(); ++i) {
    h.tap(digitButton(GetParam().touches[i]));
    if (static_cast<int>(i) + 1 == GetParam().opensOnTouch) openedAt = h.runner.now();
    h.wait(0.1);
  }
  // One leaving move at most on the back button, however many runs followed the first.
  EXPECT_EQ(findShowing(h.director(), "stage/b_back.png")->numberOfRunningActions(),
            GetParam().opensOnTouch == 0 ? 0u : 1u);
  h.wait(30);

  EXPECT_EQ(h.lines("effect").size(), GetParam().touches.size());
  for (const auto& click : h.lines("effect"))
    EXPECT_THAT(click, testing::EndsWith(" " + kRightClick));
  if (GetParam().opensOnTouch == 0) {
    EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Verifikasi"));
  } else {
    EXPECT_THAT(h.lines("scene"),
                ElementsAre("0.000 Verifikasi", stamp(openedAt + 1.8) + " Setting"));
    EXPECT_EQ(h.lines("transition").back(), stamp(openedAt + 1.8) + " none 0.000");
  }
}

INSTANTIATE_TEST_SUITE_P(
    DigitTwoFourTimes, ParentGateRun,
    testing::Values(TouchRun{{2, 2, 1, 2, 2, 2, 2}, 7},  // the 1 starts the count again
                    TouchRun{{2, 2, 2}, 0},              // one short, and then nothing
                    TouchRun{{2, 2, 2, 3, 2, 2, 2}, 0},  // never four in a row
                    TouchRun{{2, 2, 2, 2, 2}, 4},        // a fifth touch does not open it again
                    TouchRun{{2, 2, 2, 2, 1, 2, 2, 2, 2}, 4}),  // nor a new run while it opens
    [](const auto& info) {
      std::string name = "Touches";
      for (int digit : info.param.touches) name += std::to_string(digit);
      return name;
    });

TEST(ParentGate, ComesInFromOutsideAndLandsInItsPlaces) {
  AppHarness h({1024, 768});  // a 4:3 screen: the design frame sits 96 up
  h.start(Verifikasi::createScene(h.director()));
  const engine::Size visible = h.director().visibleSize();
  const engine::Vec2 m = (visible - kDesignSize) * 0.5f;
  ASSERT_EQ(m.y, 96);
  engine::Director& d = h.director();

  engine::Node* heading = findShowing(d, kFolder + "khusus-ortu.png");
  engine::Node* back = findShowing(d, "stage/b_back.png");
  ASSERT_TRUE(heading && back);
  const engine::Size w = heading->contentSize();
  const engine::Size b = back->contentSize();
  ASSERT_GT(w.width, 0);
  EXPECT_EQ(heading->position(), (engine::Vec2{visible.width / 2, visible.height + w.width / 2}));
  EXPECT_EQ(back->position(), (engine::Vec2{-b.width, visible.height + b.height}));
  EXPECT_THAT(h.lines("effects"), ElementsAre("0.000 stop-all"));

  // The board and the number buttons grow after their own delays, each over 1.0 s.
  struct Growth {
    double time;
    std::string picture;
    float scale;
  };
  const Growth growths[] = {
      {0.5, kFolder + "text.png", 0}, {0.6, digitButton(1), 0},       {0.7, digitButton(2), 0},
      {0.8, digitButton(3), 0},       {1.5, kFolder + "text.png", 1}, {1.6, digitButton(1), 0.8f},
      {1.7, digitButton(2), 0.8f},    {1.8, digitButton(3), 0.8f},
  };
  for (const auto& g : growths) {
    h.wait(g.time - h.runner.now());
    EXPECT_NEAR(findShowing(d, g.picture)->scale(), g.scale, 1e-5) << g.picture << " at " << g.time;
  }

  EXPECT_EQ(heading->position(),
            (engine::Vec2{visible.width / 2, visible.height - w.height / 2 - 10}));
  EXPECT_EQ(back->position(), (engine::Vec2{b.width / 2 + 10, visible.height - 10 - b.height / 2}));

  struct Place {
    std::string picture;
    engine::Vec2 position;
    float rotation;
  };
  const Place places[] = {
      {kFolder + "text.png", m + engine::Vec2{345, 372}, 0},
      {digitButton(2), m + engine::Vec2{903, 477}, 0},
      {digitButton(3), m + engine::Vec2{1104, 351}, 30},
      {digitButton(1), m + engine::Vec2{716, 351}, -30},
  };
  for (const auto& p : places) {
    engine::Node* node = findShowing(d, p.picture);
    EXPECT_EQ(node->position(), p.position) << p.picture;
    EXPECT_EQ(node->rotation(), p.rotation) << p.picture;
  }

  engine::Node* board = findShowing(d, kFolder + "text.png");
  const float bh = board->contentSize().height;
  EXPECT_EQ(board->children()[0]->position(), (engine::Vec2{116, bh / 2 + 6}));
  EXPECT_EQ(board->children()[1]->position(), (engine::Vec2{277, bh / 2}));

  // The dark band along the bottom edge, drawn above everything else.
  auto* band = dynamic_cast<engine::LayerColor*>(
      d.runningScene()->children().front()->children().back().get());
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->position(), (engine::Vec2{0, 0}));
  EXPECT_EQ(band->contentSize(), (engine::Size{visible.width, 110}));
  EXPECT_EQ(band->opacity(), 100);
  EXPECT_EQ(band->color(), (engine::Color3B{0, 0, 0}));
}

class ParentGateBack : public testing::TestWithParam<BackWay> {};

TEST_P(ParentGateBack, FadesToTheMainMenuAtOnce) {
  AppHarness h;
  h.start(Verifikasi::createScene(h.director()));
  h.wait(2.0);
  if (GetParam().byButton)
    h.tap("stage/b_back.png");
  else
    h.runner.key(engine::kKeyBack);

  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Verifikasi", "2.000 MainMenu"));
  EXPECT_EQ(h.lines("transition").back(), "2.000 fade 1.000");
  EXPECT_EQ(h.lines("effect").front(), "2.000 " + kRightClick);
  EXPECT_FLOAT_EQ(smallestScaleWhileLeaving(h), GetParam().smallestScale);
}

INSTANTIATE_TEST_SUITE_P(Ways, ParentGateBack, testing::ValuesIn(kBackWays), backWayName);

TEST(ParentGate, OtherKeysDoNothing) {
  AppHarness h;
  h.start(Verifikasi::createScene(h.director()));
  h.wait(2.0);
  h.runner.key(engine::kKeyBackspace);
  h.wait(2.0);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Verifikasi"));
  EXPECT_THAT(h.lines("effect"), IsEmpty());
}

// Every way out of the app lies behind the gate: each opens on the asked run only, 1.8 s after
// its last touch.
TEST(ParentGate, OpensOntoWhatLiesBehindIt) {
  struct Case {
    const char* name;
    BehindGate behind;
    std::vector<std::string> opening;  // the scene, host and quit lines after the building
  };
  const Case cases[] = {
      {"settings page", BehindGate::SettingsPage, {"8.800 scene Setting"}},
      {"more-games page",
       BehindGate::MoreGamesPage,
       {"8.800 host hideBannerAd", "8.800 scene MoreGames"}},
      {"rating page", BehindGate::RatingPage, {"8.800 host ShowRateReview", "8.800 quit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    h.random.seed(seedFor(2, 4));
    h.start(Verifikasi::createScene(h.director(), c.behind));
    h.wait(2.0);
    for (int i = 0; i < 3; ++i) h.tap(digitButton(2));
    h.waitUntil(7.0);  // one short of the asked run: nothing opens
    EXPECT_THAT(h.logOf({"scene", "host", "quit"}, 0.1), IsEmpty());
    h.tap(digitButton(2));
    h.waitUntil(8.8 - kFrame);
    EXPECT_THAT(h.logOf({"scene", "host", "quit"}, 0.1), IsEmpty());
    h.waitUntil(12.0);
    std::vector<std::string> opening;
    for (const auto& line : h.logOf({"scene", "host", "quit"}, 0.1))
      if (line.find("trackLayar") == std::string::npos) opening.push_back(line);
    EXPECT_EQ(opening, c.opening);
  }
}

TEST(ParentGate, BackWhileOpeningKeepsTheMainMenu) {
  AppHarness h;
  h.random.seed(seedFor(2, 4));
  h.start(Verifikasi::createScene(h.director()));
  h.wait(2.0);
  for (int i = 0; i < 4; ++i) h.tap(digitButton(2));
  h.wait(1.0);
  h.runner.key(engine::kKeyBack);
  h.wait(5.0);
  EXPECT_THAT(h.lines("scene"), ElementsAre("0.000 Verifikasi", "3.000 MainMenu"));
}

}  // namespace
