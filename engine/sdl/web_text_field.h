// The page's own text field for typing a name. A phone's browser opens no on-screen keyboard for
// a canvas, so while a field of the app asks for typing the page shows a real text field over
// it, holding what the app's field held, and hands back its whole line at every change
// (`hijaiyah_text`), which replaces what the app's field held.
#pragma once

#include "engine/director.h"

namespace engine::sdl {

class WebTextField {
 public:
  // Shows or hides the page's field when the app's asking has changed since the last frame.
  void follow(Director& director);

 private:
  bool shown_ = false;
};

}  // namespace engine::sdl
