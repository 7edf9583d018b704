/*
 * Switches a window in and out of full screen, either through SDL or by moving and sizing the
 * window itself. Each toggle reads the current state, lets fullScreenStep choose the step and
 * carries it out; a saved place in before_ is what marks the window as covering the display
 * itself.
 */
#include "engine/sdl/full_screen.h"

namespace engine::sdl {

namespace {

// A window manager that frames windows tells their frame's size (X11's _NET_FRAME_EXTENTS);
// without one, nothing frames the window.
bool windowManaged(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
         top + left + bottom + right > 0;
}

SDL_Rect placeOf(SDL_Window* window) {
  SDL_Rect place{};
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.w, &place.h);
  return place;
}

void moveTo(SDL_Window* window, const SDL_Rect& place) {
  SDL_SetWindowPosition(window, place.x, place.y);
  SDL_SetWindowSize(window, place.w, place.h);
}

}  // namespace

// The ways back come first, so leaving does not depend on the frame test, whose answer may differ
// while the window is full screen.
FullScreenStep fullScreenStep(bool coveringItself, bool sdlFullScreen, bool managed) {
  if (coveringItself) return FullScreenStep::Uncover;
  if (sdlFullScreen) return FullScreenStep::LeaveFullScreen;
  return managed ? FullScreenStep::AskForFullScreen : FullScreenStep::CoverDisplay;
}

void FullScreen::toggle(SDL_Window* window, Log& log) {
  // The desktop flag includes the plain full-screen bit, so either mode counts.
  const bool sdlFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  switch (fullScreenStep(before_.has_value(), sdlFull, windowManaged(window))) {
    case FullScreenStep::AskForFullScreen:
    case FullScreenStep::LeaveFullScreen:
      if (SDL_SetWindowFullscreen(window, sdlFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log.printf("window: cannot switch full screen (%s)", SDL_GetError());
      break;
    case FullScreenStep::CoverDisplay: {
      SDL_Rect display{};
      // On failure before_ stays empty, so the next toggle tries to cover again.
      if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) {
        log.printf("window: cannot switch full screen (%s)", SDL_GetError());
        break;
      }
      // Saved before the move, which would otherwise overwrite the place to return to.
      before_ = placeOf(window);
      moveTo(window, display);
      SDL_RaiseWindow(window);
      break;
    }
    case FullScreenStep::Uncover:
      moveTo(window, *before_);
      before_.reset();
      break;
  }
}

}  // namespace engine::sdl
