/*
 * Checks that time left is cut down to whole seconds, both as text and as a number, while the tiny
 * error of repeated frame subtraction is forgiven.
 */
#include "play/countdown.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(Countdown, MinutesAndSecondsOfTheWholeSecondsLeft) {
  // Fractions are dropped, not rounded: 119.99 s still shows 01:59, and 0.9 s already shows 00:00.
  const std::pair<double, const char*> cases[] = {
      {120, "02:00"},  {119.99, "01:59"}, {90, "01:30"},  {60, "01:00"},
      {59.5, "00:59"}, {9.5, "00:09"},    {0.9, "00:00"}, {605, "10:05"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(countdownText(seconds), text) << seconds;
}

TEST(Countdown, AWholeSecondReachedByFramesIsWhole) {
  // 60 frames of 1/60 s from 2 s leave 1 s, not a hair below it.
  double left = 2.0;
  for (int frame = 0; frame < 60; ++frame) left -= 1.0 / 60;
  EXPECT_EQ(wholeSecondsLeft(left), 1);
  // Bounds the tolerance: being 0.001 s short must still count as the lower second.
  EXPECT_EQ(wholeSecondsLeft(0.999), 0);
}

}  // namespace
