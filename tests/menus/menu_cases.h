// What several menu-screen tests compare against: the centred click, and the two ways back
// from a screen of the parents' area.
#pragma once

namespace menus_testing {

// The click at the centre, as the event log writes it.
inline const char* const kClick = "sound/sfx-click.mp3 loop=0 pitch=1.0 pan=0.0 gain=1.0";

// The on-screen button, pressed visibly, or the Back key, without the press.
struct BackWay {
  const char* name;
  bool byButton;
  float smallestScale;  // 0.8: the button was pressed visibly
};

inline const BackWay kBackWays[] = {{"Button", true, 0.8f}, {"BackKey", false, 1.0f}};

}  // namespace menus_testing
