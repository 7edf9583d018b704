// Minutes of practice on each of the last fourteen days, lessons and games together.
#include "learning/practice_days.h"

#include <gtest/gtest.h>

namespace {

using engine::Activity;

TEST(PracticeDays, EachDayOfTheLastFourteenGetsItsMinutesOldestFirst) {
  const std::vector<engine::PracticeDay> days = {
      {"2026-12-25", Activity::Lesson, 120, 1},  // today
      {"2026-12-25", Activity::Game, 30, 1},    {"2026-12-24", Activity::Game, 600, 1},
      {"2026-12-12", Activity::Lesson, 90, 1},   // thirteen days ago: the first bar
      {"2026-12-11", Activity::Lesson, 999, 1},  // fourteen days ago: out of the window
      {"2026-12-26", Activity::Game, 999, 1},    // tomorrow: a clock set wrong
      {"not a day", Activity::Game, 999, 1},    {"2026-02-30", Activity::Game, 999, 1},
  };
  const auto minutes = practice::minutesPerDay(days, "2026-12-25");
  std::array<double, practice::kChartDays> expected{};
  expected.front() = 1.5;
  expected[12] = 10;
  expected.back() = 2.5;
  EXPECT_EQ(minutes, expected);
}

TEST(PracticeDays, TheWindowRunsAcrossTheTurnOfTheYear) {
  const auto minutes =
      practice::minutesPerDay({{"2026-12-31", Activity::Game, 60, 1}}, "2027-01-02");
  EXPECT_EQ(minutes[practice::kChartDays - 3], 1.0);
}

TEST(PracticeDays, ADayIsNamedByTheLocalCalendar) {
  const std::string today = practice::today();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[4], '-');
  EXPECT_EQ(practice::minutesPerDay({{today, Activity::Lesson, 60, 1}}, today).back(), 1.0);
}

}  // namespace
