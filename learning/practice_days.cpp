/*
 * Converts between times, day names and chart slots: dayOf writes a local day as text, and
 * minutesPerDay reads such names back to add up practice by its distance from the last day.
 */
#include "learning/practice_days.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace practice {

namespace {

using std::chrono::sys_days;

std::optional<sys_days> parseDay(const std::string& day) {
  int y = 0;
  unsigned m = 0, d = 0;
  char end = 0;
  // The trailing %c catches leftovers: "2026-12-25x" fills four fields instead of three and is
  // refused.
  if (std::sscanf(day.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &end) != 3) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                         std::chrono::day{d}};
  // Refuses dates that no calendar has, such as 2026-02-30.
  if (!date.ok()) return std::nullopt;
  return sys_days{date};
}

}  // namespace

std::string dayOf(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::string today() {
  return dayOf(std::time(nullptr));
}

std::array<double, kChartDays> minutesPerDay(const std::vector<engine::PracticeDay>& days,
                                             const std::string& today) {
  std::array<double, kChartDays> minutes{};
  const auto last = parseDay(today);
  if (!last) return minutes;
  for (const auto& practice : days) {
    const auto day = parseDay(practice.day);
    if (!day || *day > *last) continue;
    // Whole days back from the last one. With the 25th as last day, the 23rd is 2 back and lands
    // in slot 14 - 1 - 2 = 11; the last day itself takes slot 13.
    const auto before = (*last - *day).count();
    if (before >= static_cast<long>(kChartDays)) continue;
    minutes[kChartDays - 1 - static_cast<std::size_t>(before)] += practice.seconds / 60;
  }
  return minutes;
}

}  // namespace practice
