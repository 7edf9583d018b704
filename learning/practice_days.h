// Practice time by calendar day: the day names the history files time under ("2026-12-25",
// the local calendar) and the minutes of practice on each of the last days, oldest first,
// lessons and games together.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "engine/history.h"

namespace practice {

inline constexpr std::size_t kChartDays = 14;

// The local calendar day of `when` as the history names it.
std::string dayOf(std::time_t when);
// Today on the local calendar.
std::string today();

// Minutes practised on each of the `kChartDays` days that end with `today`, oldest first. Days
// that do not read as a day, or lie outside that window, are left out.
std::array<double, kChartDays> minutesPerDay(const std::vector<engine::PracticeDay>& days,
                                             const std::string& today);

}  // namespace practice
