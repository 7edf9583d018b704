// Practice time on the virtual clock: only the minute after each touch counts, or the time a
// lesson reads by itself, and it is in the history every half minute, so that a kill costs
// little.
#include <gtest/gtest.h>

#include <vector>

#include "../support/harness.h"
#include "engine/layer.h"
#include "learning/practice_days.h"
#include "learning/remember.h"

namespace {

using engine::Activity;
using remember::PracticeClock;

struct ClockRun {
  ClockRun() {
    h.director().runWithScene(scene);
    clock.start(*scene, h.director());
  }
  // Seconds of game practice the history holds for today.
  double kept() {
    double seconds = 0;
    const auto days = h.director().history().practice(engine::kFirstChild).value();
    for (const auto& day : days)
      if (day.day == practice::today() && day.activity == Activity::Game) seconds += day.seconds;
    return seconds;
  }

  testing_support::Harness h;
  engine::ScenePtr scene = engine::Scene::create(h.director().visibleSize());
  PracticeClock clock{Activity::Game};
};

TEST(PracticeClock, OnlyTheMinuteAfterATouchOrTheReadingCountsAndItIsKeptAsItPasses) {
  struct Step {
    double at;  // when, on the screen's clock
    enum { Touch, Key, ReadingOn, ReadingOff } what;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double until;
    double keptBeforeLeaving;  // as a kill would leave it
    double keptAfterLeaving;
  };
  const Case cases[] = {
      {"touched for 100 s, then killed",
       {{0, Step::Touch}, {45, Step::Touch}, {90, Step::Key}},
       100,
       90,
       100},
      {"left alone for 20 minutes", {}, 1200, 0, 0},
      {"one touch, then 20 minutes alone", {{0, Step::Touch}}, 1200, 60, 60},
      {"touches 100 s apart", {{0, Step::Touch}, {100, Step::Touch}}, 200, 120, 120},
      {"reading by itself for 2 minutes",
       {{0, Step::ReadingOn}, {120, Step::ReadingOff}},
       300,
       120,
       120},
      {"a touch, then reading", {{0, Step::Touch}, {30, Step::ReadingOn}}, 200, 180, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockRun r;
    for (const auto& step : c.steps) {
      r.h.runner.wait(step.at - r.h.runner.now());
      switch (step.what) {
        case Step::Touch:
          r.h.runner.tap({10, 10});
          break;
        case Step::Key:
          r.h.runner.key(6);
          break;
        case Step::ReadingOn:
        case Step::ReadingOff:
          r.clock.setReading(step.what == Step::ReadingOn);
          break;
      }
    }
    r.h.runner.wait(c.until - r.h.runner.now());
    // Each write comes on the first frame at or past its half minute: up to a frame late.
    EXPECT_NEAR(r.kept(), c.keptBeforeLeaving, 0.25);
    r.clock.file(r.h.director());
    EXPECT_NEAR(r.kept(), c.keptAfterLeaving, 0.05);
    EXPECT_NEAR(r.clock.seconds(), c.until, 0.05);  // the screen's own time, practised or not
  }
}

TEST(PracticeClock, TheTouchThatOpenedTheScreenCountsAndNothingAfterItLeaves) {
  testing_support::Harness h;
  h.director().runWithScene(engine::Scene::create(h.director().visibleSize()));
  h.runner.wait(1);
  h.runner.tap({10, 10});  // on the screen before
  h.runner.wait(20);
  auto scene = engine::Scene::create(h.director().visibleSize());
  PracticeClock clock{Activity::Game};
  h.director().replaceScene(scene);
  clock.start(*scene, h.director());
  h.runner.wait(100);
  clock.file(h.director());
  h.runner.wait(100);
  clock.file(h.director());
  const auto days = h.director().history().practice(engine::kFirstChild).value();
  ASSERT_EQ(days.size(), 1u);
  EXPECT_NEAR(days[0].seconds, 40, 0.05);  // the minute after the touch, less the 20 s before
}

}  // namespace
