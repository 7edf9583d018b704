/*
 * Drives easing curves, actions and timers by a virtual clock, then checks when callbacks fired
 * and where the node ended up. The fixture puts one node into a running scene; a test hands it
 * actions, moves time on with h.runner.wait, and reads the node or the times gathered in marks. A
 * frame lasts 1/60 s, so 2.5 s is exactly 150 frames and times can be compared closely. Several
 * tests stop, remove or replace things from inside a callback, while the action that called it is
 * still being stepped.
 */
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <vector>

#include "../support/harness.h"
#include "engine/easing.h"
#include "engine/layer.h"

namespace {

using namespace engine;

// backOut mirrors backIn, as backOut(t) = 1 - backIn(1 - t): 0.18259031 at 0.75 pairs with
// 0.81740969 at 0.25. Both back curves leave the range 0 to 1 on their way, so their results are
// not plain fractions.
TEST(Easing, CurvesAtChosenPoints) {
  struct Case {
    double (*curve)(double);
    double t, expected;
  };
  const Case cases[] = {
      {easing::backIn, 0.0, 0.0},         {easing::backIn, 0.5, -0.0876975},
      {easing::backIn, 0.75, 0.18259031}, {easing::backIn, 1.0, 1.0},
      {easing::backOut, 0.0, 0.0},        {easing::backOut, 0.25, 0.81740969},
      {easing::backOut, 0.5, 1.0876975},  {easing::backOut, 1.0, 1.0},
      {easing::bounceOut, 0.0, 0.0},      {easing::bounceOut, 0.25, 0.47265625},
      {easing::bounceOut, 0.5, 0.765625}, {easing::bounceOut, 0.75, 0.97265625},
      {easing::bounceOut, 0.9, 0.988125}, {easing::bounceOut, 1.0, 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-7) << "t=" << c.t;
}

// A node in a running scene on the virtual clock.
struct ActionsTest : ::testing::Test {
  void SetUp() override {
    scene = Scene::create(h.director().visibleSize());
    scene->addChild(node);
    h.director().runWithScene(scene);
  }
  // Runs `action` and returns the script times at which `mark` was called.
  testing_support::Harness h;
  ScenePtr scene;
  NodePtr node = Node::create();
  std::vector<double> marks;
  // Gives a new step that reads the clock when it runs, not when it is built, so the entries in
  // marks follow the order of firing.
  ActionPtr mark() {
    return call([this] { marks.push_back(h.runner.now()); });
  }
};

TEST_F(ActionsTest, SequenceFiresOnTheExactFrame) {
  node->runAction(sequence({delay(2.5), fadeOut(0), mark(), delay(4.0), mark()}));
  h.runner.wait(10);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_DOUBLE_EQ(marks[0], 2.5);
  EXPECT_NEAR(marks[1], 6.5, 1e-9);
  EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, LongChainsDoNotDrift) {
  std::vector<ActionPtr> steps;
  // Each step is 6 frames long. One frame lost per step would add 100/60 s, and the mark would
  // then miss the 11 s wait altogether.
  for (int i = 0; i < 100; ++i) steps.push_back(moveBy(0.1, {1, 0}));
  steps.push_back(mark());
  node->runAction(sequence(std::move(steps)));
  h.runner.wait(11);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0], 10.0, 1e-9);
  EXPECT_FLOAT_EQ(node->position().x, 100);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestAction) {
  node->runAction(sequence({spawn({moveTo(1.0, {100, 0}), scaleTo(2.0, 3.0f)}), mark()}));
  h.runner.wait(1.0);
  EXPECT_FLOAT_EQ(node->position().x, 100);
  // Halfway through the 2 s scaling from 1 to 3, while the shorter move has just ended.
  EXPECT_FLOAT_EQ(node->scale(), 2.0f);
  h.runner.wait(1.0);
  EXPECT_FLOAT_EQ(node->scale(), 3.0f);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0], 2.0, 1e-9);
}

TEST_F(ActionsTest, MoveByHopsAndComesBack) {
  node->setPosition(10, 20);
  node->runAction(sequence({delay(1.5), moveBy(0.5, {0, 40}), moveBy(0.5, {0, -40})}));
  h.runner.wait(1.5);
  EXPECT_FLOAT_EQ(node->position().y, 20);
  h.runner.wait(0.25);
  // Half of the first hop: 20 + 40 * 0.25 / 0.5 = 40.
  EXPECT_NEAR(node->position().y, 40, 1e-3);
  h.runner.wait(0.25);
  EXPECT_NEAR(node->position().y, 60, 1e-3);
  h.runner.wait(0.5);
  EXPECT_NEAR(node->position().y, 20, 1e-3);
}

TEST_F(ActionsTest, RepeatForeverLoopsUntilStopped) {
  node->runAction(repeatForever(
      sequence({moveBy(3.0, {-40, 20}), moveBy(3.0, {80, 0}), moveBy(3.0, {-40, -20})})));
  h.runner.wait(1.5);
  EXPECT_NEAR(node->position().x, -20, 1e-3);
  // This brings the clock to 18 s, two whole rounds of 9 s. A round adds up to no movement (-40 +
  // 80 - 40 and 20 - 20), so an error carried from round to round would show here.
  h.runner.wait(7.5 + 9.0);
  EXPECT_NEAR(node->position().x, 0, 1e-3);
  EXPECT_NEAR(node->position().y, 0, 1e-3);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, AnActionStartedInACallbackCountsFromThatFrame) {
  node->runAction(sequence({delay(1.0), call([this] {
                              // The inner delay counts from the frame of the callback, giving 1.0
                              // + 0.5, without the extra frame that the immediate mark below
                              // needs.
                              node->runAction(sequence({delay(0.5), mark()}));
                            })}));
  node->runAction(sequence({delay(1.0), call([this] { node->runAction(mark()); })}));
  h.runner.wait(2);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0], 1.0 + 1.0 / 60, 1e-9);  // "at once" means on the next frame
  EXPECT_NEAR(marks[1], 1.5, 1e-9);
}

TEST_F(ActionsTest, StoppingActionsCancelsPendingCallbacks) {
  node->runAction(sequence({delay(1.0), mark()}));
  node->runAction(sequence({delay(0.5), call([this] { node->stopAllActions(); })}));
  h.runner.wait(2);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ACallbackStoppingItsOwnSequenceEndsIt) {
  // The mark has no delay before it, so it would run in the same frame if the sequence did not
  // notice that it had been stopped.
  node->runAction(sequence({delay(0.5), call([this] { node->stopAllActions(); }), mark()}));
  h.runner.wait(2);
  EXPECT_TRUE(marks.empty());
}

TEST_F(ActionsTest, ACallbackRemovingItsOwnNodeIsSafe) {
  node->runAction(sequence({delay(0.5), removeSelf(), mark(), delay(0.5), mark()}));
  std::weak_ptr<Node> watch = node;
  // Leaves the scene's child list as the owner, so the node can expire once removeSelf has taken
  // it out.
  node.reset();
  h.runner.wait(2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(marks.size(), 1u);  // the step right after the removal still belongs to the frame
  EXPECT_TRUE(scene->children().empty());
}

TEST_F(ActionsTest, ACallbackReplacingTheSceneStopsTheOldScene) {
  auto other = Node::create();
  scene->addChild(other);
  // The local variable keeps this node alive after the scene is gone, so the silence comes from
  // the scene no longer running.
  other->runAction(sequence({delay(1.0), mark()}));
  node->runAction(sequence({delay(0.5), call([this] {
                              h.director().replaceScene(Scene::create({1280, 768}));
                            })}));
  std::weak_ptr<Scene> old = scene;
  scene.reset();
  h.runner.wait(2);
  EXPECT_TRUE(old.expired());
  EXPECT_TRUE(marks.empty());
}

TEST_F(ActionsTest, TimersRepeatAtTheirInterval) {
  std::vector<double> ticks;
  // 0.7 s is 42 frames, so ticks fall at 0.7, 1.4 and 2.1 within the 2.2 s.
  node->schedule([&](double) { ticks.push_back(h.runner.now()); }, 0.7, "bubble");
  h.runner.wait(2.2);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0], 0.7, 1e-9);
  EXPECT_NEAR(ticks[2], 2.1, 1e-9);
  node->unschedule("bubble");
  h.runner.wait(2);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(ActionsTest, NodesOutsideTheRunningSceneDoNotAdvance) {
  auto loose = Node::create();
  loose->runAction(moveTo(1.0, {100, 0}));
  h.runner.wait(2);
  EXPECT_FLOAT_EQ(loose->position().x, 0);
  // The two seconds spent outside do not count: the move starts from 0 here and needs its full
  // second.
  scene->addChild(loose);
  h.runner.wait(1);
  EXPECT_FLOAT_EQ(loose->position().x, 100);
}

}  // namespace
