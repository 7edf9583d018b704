// The window's frame clock on virtual time.
#include "engine/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FramePacer;
constexpr double kPeriod = FramePacer::kFramePeriod;

TEST(FramePacer, QuickFramesWaitForTheirTurnAtSixtyASecond) {
  FramePacer pacer;
  pacer.start(10.0);
  double now = 10.0;
  for (int frame = 1; frame <= 120; ++frame) {
    now += 0.002;  // the frame took 2 ms
    const double wait = pacer.waitAfter(now);
    EXPECT_NEAR(wait, kPeriod - 0.002, 1e-9) << frame;
    now += wait;
    EXPECT_NEAR(pacer.stepAt(now), kPeriod, 1e-9) << frame;
  }
  EXPECT_NEAR(now, 12.0, 1e-6);
}

TEST(FramePacer, ASlowFrameMovesTheScheduleOnInsteadOfHurryingTheNextOnes) {
  FramePacer pacer;
  pacer.start(0.0);
  EXPECT_DOUBLE_EQ(pacer.waitAfter(0.5), 0.0);  // half a second late
  // The next frame begins at once and the one after a full period later.
  EXPECT_NEAR(pacer.waitAfter(0.501), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, ALittleLateFrameKeepsTheSchedule) {
  FramePacer pacer;
  pacer.start(0.0);
  EXPECT_DOUBLE_EQ(pacer.waitAfter(kPeriod + 0.005), 0.0);
  EXPECT_NEAR(pacer.waitAfter(kPeriod + 0.006), kPeriod - 0.006, 1e-9);
}

TEST(FramePacer, AStallAdvancesTheAppByAtMostTheLargestStep) {
  FramePacer pacer;
  pacer.start(0.0);
  EXPECT_NEAR(pacer.stepAt(kPeriod), kPeriod, 1e-12);
  EXPECT_DOUBLE_EQ(pacer.stepAt(5.0), FramePacer::kMaxStep);
  EXPECT_DOUBLE_EQ(pacer.stepAt(4.0), 0.0) << "a clock never runs back";
}

TEST(FramePacer, ComingBackStartsTheClockAfresh) {
  FramePacer pacer;
  pacer.start(0.0);
  pacer.stepAt(0.016);
  pacer.start(60.0);  // after a minute in the background
  EXPECT_NEAR(pacer.stepAt(60.0 + kPeriod), kPeriod, 1e-9);
}

}  // namespace
