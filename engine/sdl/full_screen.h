// F11: full screen on and off, the whole picture in the window both ways. Where a window manager
// runs, SDL asks it for full screen and it sizes the window. With none (a bare X server, a
// kiosk), nobody would size the window while SDL drew at the screen's size, cutting the picture
// off: the window then lays itself over the whole display and goes back to its place after.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/log.h"

namespace engine::sdl {

enum class FullScreenStep {
  AskForFullScreen,  // SDL asks the window manager
  LeaveFullScreen,   // SDL asks it for the window back
  CoverDisplay,      // no window manager: the window sizes itself to the display
  Uncover,           // and back to where it was
};

// What F11 does, from whether the window covers the display itself, whether SDL has it full
// screen, and whether a window manager frames it.
FullScreenStep fullScreenStep(bool coveringItself, bool sdlFullScreen, bool windowManaged);

class FullScreen {
 public:
  void toggle(SDL_Window* window, Log& log);

 private:
  std::optional<SDL_Rect> before_;  // where the window was before it covered the display
};

}  // namespace engine::sdl
