// What several menu-screen tests compare against: the clicks, and the two ways back
// from a screen of the parents' area.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace menus_testing {

// The click at the centre, and the click on the right that the parents' area plays, as the
// event log writes them.
inline const char* const kClick = "sound/sfx-click.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0";
inline const std::string kRightClick = "sound/sfx-click.mp3 loop=0 pitch=1.0 pan=1.0 gain=1.0";

// The on-screen button, pressed visibly, or the Back key, without the press.
struct BackWay {
  const char* name;
  bool byButton;
  float smallestScale;  // 0.8: the button was pressed visibly
};

inline const BackWay kBackWays[] = {{"Button", true, 0.8f}, {"BackKey", false, 1.0f}};

// The name of a parameterised test case over `kBackWays`.
inline std::string backWayName(const testing::TestParamInfo<BackWay>& info) {
  return info.param.name;
}

}  // namespace menus_testing
