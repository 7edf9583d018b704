// What the main-menu and costume-room tests share: finding nodes by the picture they show,
// event times written as the log writes them, and the two popups' resting places.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "../support/app_harness.h"
#include "engine/node.h"

namespace menus_testing {

constexpr double kFrame = 1.0 / 60;

// A time as the event log writes it: "8.200".
inline std::string stamp(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

inline void collectShowing(engine::Node& node, const std::string& picture,
                           std::vector<engine::Node*>& out) {
  if (node.currentPicture() == picture) out.push_back(&node);
  for (const auto& child : node.children()) collectShowing(*child, picture, out);
}

// Every node of the running scene showing `picture`, in tree order.
inline std::vector<engine::Node*> allShowing(testing_support::AppHarness& h,
                                             const std::string& picture) {
  std::vector<engine::Node*> found;
  if (auto* scene = h.director().runningScene()) collectShowing(*scene, picture, found);
  return found;
}

// The one node of the running scene showing `picture`; fails the test when there is not
// exactly one.
inline engine::Node& showing(testing_support::AppHarness& h, const std::string& picture) {
  const auto found = allShowing(h, picture);
  EXPECT_EQ(found.size(), 1u) << picture;
  if (found.empty()) throw std::runtime_error("nothing shows " + picture);
  return *found.front();
}

inline void expectNear(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

inline bool touchable(testing_support::AppHarness& h, const std::string& picture) {
  return h.runner.touchableCount(picture) > 0;
}

// Runs frames up to the script time `t`.
inline void waitUntil(testing_support::AppHarness& h, double t) {
  h.wait(t - h.runner.now());
}

// Event lines of one kind at exactly time `t`.
inline std::vector<std::string> linesAt(const testing_support::AppHarness& h,
                                        const std::string& kind, double t) {
  std::vector<std::string> found;
  for (const auto& line : h.lines(kind))
    if (line.rfind(stamp(t) + " ", 0) == 0) found.push_back(line.substr(stamp(t).size() + 1));
  return found;
}

// Whole event lines of the given kinds, in order, from `from` seconds on.
inline std::vector<std::string> logOf(const testing_support::AppHarness& h,
                                      std::initializer_list<std::string> kinds, double from) {
  std::vector<std::string> found;
  for (const auto& e : h.runner.events().events())
    if (e.time + 1e-9 >= from && std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end())
      found.push_back(e.line());
  return found;
}

inline const char* const kClick = "sound/sfx-click.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0";

}  // namespace menus_testing
