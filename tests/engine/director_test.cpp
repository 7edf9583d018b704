/*
 * Drives the director through a headless runner whose clock moves only when a test waits, so
 * moments can be checked to the frame. The tests put up a first screen, replace it with or without
 * a transition, and then compare what the screens wrote into `seen` and what the event log holds.
 * They cover the visible size, the life of the old scene, touches and back keys during a
 * transition, the moment the store is asked to write, and a stopped frame loop. Order matters
 * throughout: each wait continues from the time the one before it reached.
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../support/harness.h"
#include "engine/actions.h"
#include "engine/button.h"
#include "engine/layer.h"

namespace {

using namespace engine;

// The policy names the side that keeps its design length, and the other follows the frame's shape.
// For 1920 x 1080 with the height fixed, the width is 768 * 1920 / 1080 = 1365.333. For 1024 x 768
// with the width fixed, the height is 1280 * 768 / 1024 = 960.
TEST(Fit, VisibleSizeFollowsThePolicy) {
  struct Case {
    Size frame;
    FitPolicy policy;
    Size visible;
  };
  const Case cases[] = {
      {{1920, 1080}, FitPolicy::FixedHeight, {1365.333f, 768}},
      {{1024, 768}, FitPolicy::FixedWidth, {1280, 960}},
      {{1280, 768}, FitPolicy::FixedWidth, {1280, 768}},
      {{2560, 1080}, FitPolicy::FixedHeight, {1820.444f, 768}},
  };
  for (const auto& c : cases) {
    testing_support::Harness h(c.frame);
    h.director().setDesignResolution({1280, 768}, c.policy);
    // Compared with a tolerance because widths such as 1365.333 are rounded in the table.
    EXPECT_NEAR(h.director().visibleSize().width, c.visible.width, 1e-3);
    EXPECT_NEAR(h.director().visibleSize().height, c.visible.height, 1e-3);
  }
}

// A screen layer whose class name shows in the event log.
struct FirstScreen : Layer {};
struct SecondScreen : Layer {};

ScenePtr sceneWith(LayerPtr layer) {
  auto scene = Scene::create({1280, 768});
  scene->addChild(layer);
  return scene;
}

// The harness is declared first, so it is built before the screen and outlives it. FirstScreen is
// already running at time 0 when a test body starts.
struct DirectorTest : ::testing::Test {
  DirectorTest() {
    h.files.picture("b.png", 100, 100);
    first = std::make_shared<FirstScreen>();
    h.director().runWithScene(sceneWith(first));
  }
  testing_support::Harness h;
  LayerPtr first;
  std::vector<std::string> seen;
};

TEST_F(DirectorTest, ATransitionTakesItsTimeAndTheOldSceneStopsAtItsEnd) {
  // Ticks at 0.5, 1.0, 1.5 and 2.0. The next would be at 2.5, after the fade has ended at 0.25 +
  // 2.0 = 2.25.
  first->schedule([this](double) { seen.push_back("old " + std::to_string(h.runner.now())); }, 0.5,
                  "tick");
  first->runAction(sequence({delay(0.25), call([this] {
                               h.director().replaceScene(
                                   sceneWith(std::make_shared<SecondScreen>()), fade(2.0));
                             })}));
  h.runner.wait(1.0);
  EXPECT_TRUE(h.director().inTransition());
  // Stops one frame of 1/60 s short of 2.25, so the two checks around the next wait pin the end of
  // the fade to a single frame.
  h.runner.wait(1.25 - 1.0 / 60);
  EXPECT_TRUE(h.director().inTransition());
  h.runner.wait(1.0 / 60);
  EXPECT_FALSE(h.director().inTransition());
  h.runner.wait(3);
  // The old scene ticked during the fade (0.5 ... 2.0) and never after it ended at 2.25.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "old " + std::to_string(2.0));
  EXPECT_EQ(h.lines("scene"),
            (std::vector<std::string>{"0.000 FirstScreen", "0.250 SecondScreen"}));
  EXPECT_EQ(h.lines("transition"),
            (std::vector<std::string>{"0.000 none 0.000", "0.250 fade 2.000"}));
}

// A screen that writes down the keys it hears and when.
struct Keys : SecondScreen {
  testing_support::Harness* h = nullptr;
  std::vector<std::string>* seen = nullptr;
  // Notes the time of arrival, not of the key press, which is how the tests see that a key was
  // kept back. Both pointers must be set before a key can arrive.
  void onKeyReleased(KeyEvent& event) override {
    seen->push_back(testing_support::stamp(h->runner.now()) + " key " +
                    std::to_string(event.keyCode));
  }
};

TEST_F(DirectorTest, NoTouchReachesAScreenDuringATransitionAndOneBackKeyWaitsForItsEnd) {
  auto button = Button::create(h.assets(), "b.png");
  button->setPosition(200, 200);
  button->setClickListener([this](Node&) { seen.push_back("click"); });
  first->addChild(button);
  auto second = std::make_shared<Keys>();
  second->h = &h;
  second->seen = &seen;
  second->setKeyboardEnabled(true);
  // The flip starts at time 0 and lasts 1 s, so all the taps and keys before the second wait fall
  // inside it.
  h.director().replaceScene(sceneWith(second), flipAngular(1.0));
  h.runner.tap({200, 200});
  h.runner.key(kKeyBack);  // kept
  h.runner.wait(0.5);
  h.runner.tap({200, 200});
  h.runner.key(kKeyBackspace);  // one is kept at most
  h.runner.key(kKeyBack);
  EXPECT_TRUE(seen.empty());
  h.runner.wait(0.5);  // the flip ends: the kept key arrives
  // One entry only: the first key pressed, code 6, stamped with the end of the flip. The later
  // Backspace neither replaced it nor queued behind it.
  EXPECT_EQ(seen, std::vector<std::string>{"1.000 key 6"});
  h.runner.tap({200, 200});  // the old scene's button is gone
  h.runner.key(kKeyBackspace);
  EXPECT_EQ(seen, (std::vector<std::string>{"1.000 key 6", "1.000 key 7"}));
}

// What the screens brought in by a 2 s page turn hear of `key`, released 1 s into it; the
// scene brought in is itself replaced right after the key when `replacedBeforeTheEnd`.
std::vector<std::string> heardThroughAPageTurn(int key, bool replacedBeforeTheEnd) {
  testing_support::Harness h;
  std::vector<std::string> seen;
  // Each call builds a new screen that writes to the same list, so a key heard by either
  // replacement would show up.
  auto listener = [&] {
    auto screen = std::make_shared<Keys>();
    screen->h = &h;
    screen->seen = &seen;
    screen->setKeyboardEnabled(true);
    return sceneWith(screen);
  };
  h.director().runWithScene(sceneWith(std::make_shared<FirstScreen>()));
  h.director().replaceScene(listener(), pageTurn(2.0));
  h.runner.wait(1.0);
  h.runner.key(key);
  // Called 1 s into the page turn, before the scene that the key was kept for has taken over.
  if (replacedBeforeTheEnd) h.director().replaceScene(listener(), fade(0.5));
  h.runner.wait(3.0);
  return seen;
}

TEST(KeptBackKey, GoesToTheSceneTheTransitionBroughtAndToNoOther) {
  struct Case {
    const char* name;
    int key;
    bool replacedBeforeTheEnd;
    std::vector<std::string> heard;
  };
  // The key is released at 1.0 but heard at 2.000, when the page turn ends. In the last case the
  // kept key is dropped and does not pass to the second replacement.
  const Case cases[] = {
      {"Back", kKeyBack, false, {"2.000 key 6"}},
      {"Backspace", kKeyBackspace, false, {"2.000 key 7"}},
      {"another key is not kept", 27, false, {}},
      {"the scene brought in left before the end", kKeyBack, true, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(heardThroughAPageTurn(c.key, c.replacedBeforeTheEnd), c.heard) << c.name;
}

TEST_F(DirectorTest, ReplacingAtOnceStopsTheOldSceneImmediately) {
  // Due at 1.0, but the scene is replaced at 0.5, so its actions must stop with it.
  first->runAction(sequence({delay(1.0), call([this] { seen.push_back("late"); })}));
  h.runner.wait(0.5);
  h.director().replaceScene(sceneWith(std::make_shared<SecondScreen>()));
  h.runner.wait(2);
  EXPECT_TRUE(seen.empty());
}

// A store that counts how often it is asked to write what it holds.
struct HoldingStore : headless::MemoryStore {
  void writeHeld() override { ++asked; }
  int asked = 0;
};

TEST(ScreenLeaves, TheStoreWritesWhatItHoldsOnceTheScreenHasLeft) {
  // With no transition the old screen leaves within replaceScene, so the count is 1 at once. With
  // the 1 s fade it stays 0 until the fade is over.
  for (const Transition transition : {Transition{}, Transition{TransitionKind::Fade, 1.0}}) {
    SCOPED_TRACE(transition.duration);
    testing_support::FixtureAssets files;
    HoldingStore store;
    Random random;
    std::ostringstream out;
    // Built by hand instead of through the harness, so that it runs on the counting store.
    headless::HeadlessRunner runner(out, {1280, 768}, store, {files.root()}, random);
    runner.director().runWithScene(sceneWith(std::make_shared<FirstScreen>()));
    EXPECT_EQ(store.asked, 0) << "no screen has left yet";
    runner.director().replaceScene(sceneWith(std::make_shared<SecondScreen>()), transition);
    EXPECT_EQ(store.asked, transition.duration > 0 ? 0 : 1) << "the old screen is still leaving";
    runner.wait(2);
    // Still 1 after 2 s in both cases: the store is asked once per screen that leaves, not on
    // every frame.
    EXPECT_EQ(store.asked, 1);
  }
}

TEST_F(DirectorTest, AStoppedFrameLoopLetsTimePassWithoutFrames) {
  first->runAction(
      sequence({delay(1.0), call([this] { seen.push_back(std::to_string(h.runner.now())); })}));
  h.runner.wait(0.5);
  h.director().stopAnimation();
  h.runner.wait(10);
  EXPECT_TRUE(seen.empty());
  h.director().startAnimation();
  h.runner.wait(0.5);
  // The action had 0.5 s left when the loop stopped. The 10 s without frames do not count towards
  // it, so it fires at 0.5 + 10 + 0.5 = 11.0.
  EXPECT_EQ(seen, std::vector<std::string>{std::to_string(11.0)});
  EXPECT_EQ(h.lines("frame"), (std::vector<std::string>{"0.500 paused", "10.500 running"}));
}

}  // namespace
