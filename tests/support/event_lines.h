// Reading the event log the way the tests compare it: times written as the log writes them,
// and the lines of chosen kinds.
#pragma once

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/headless/event_log.h"

namespace testing_support {

// A time as the event log writes it: "8.200".
inline std::string stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// The event lines of one kind as "TIME FIELDS", from `from` seconds on.
inline std::vector<std::string> linesOf(const engine::headless::EventLog& log,
                                        const std::string& kind, double from = 0) {
  std::vector<std::string> found;
  for (const auto& e : log.events())
    if (e.kind == kind && e.time + 1e-9 >= from)
      found.push_back(e.line().substr(0, e.line().find(' ')) + " " + e.fields);
  return found;
}

// Whole event lines, "TIME KIND FIELDS", of the given kinds (every kind when none is given),
// in order, from `from` seconds on.
inline std::vector<std::string> wholeLinesOf(const engine::headless::EventLog& log,
                                             std::initializer_list<std::string> kinds,
                                             double from = 0) {
  std::vector<std::string> found;
  for (const auto& e : log.events())
    if (e.time + 1e-9 >= from &&
        (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()))
      found.push_back(e.line());
  return found;
}

}  // namespace testing_support
