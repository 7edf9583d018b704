// `_Helper`: the back-source flag shared by every screen with a back button, and the
// number-to-text helper that builds asset names and label texts.
#pragma once

#include <string>

class _Helper {
 public:
  _Helper() = delete;

  // 1: the current back action came from the on-screen back button; 0: from the Back key.
  static int KLIKBUTTON;

  // The value in decimal: a leading "-" when negative, no padding, no grouping.
  static std::string ToString(int value);
};
