/*
 * Turns SDL events into calls on the director and flags that the frame loop collects. handle()
 * acts at once on touches, keys and closing, but only notes changes of visibility; settle()
 * compares them with what the app was last told and makes at most one background or foreground
 * call. Touches depend on the view and sizes from the last setView(), so the loop must call it
 * after each frame.
 */
#include "engine/sdl/window_events.h"

#include "engine/layer.h"

namespace engine::sdl {

void WindowEvents::setView(const ViewMapping& view, Size windowPoints, Size outputPixels) {
  view_ = view;
  // An empty size keeps the last good one, since toDesign() divides by the points.
  if (windowPoints.width > 0 && windowPoints.height > 0) points_ = windowPoints;
  if (outputPixels.width > 0 && outputPixels.height > 0) pixels_ = outputPixels;
}

// With a window 640 points wide and an output of 1280 pixels, x = 100 becomes pixel 200, which the
// view then turns into design units.
Vec2 WindowEvents::toDesign(float pointX, float pointY) const {
  return view_.toDesign(
      {pointX * pixels_.width / points_.width, pointY * pixels_.height / points_.height});
}

void WindowEvents::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      director_.end();
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window);
      break;
    case SDL_KEYUP:
      handleKey(event.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      // When the page's field does the typing, text that SDL still reports is dropped here.
      if (!pageTypes_) director_.textTyped(event.text.text);
      break;
    // A press is ignored while a finger is down, and a finger while the button is down, so the
    // director follows one touch at a time.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          finger_)
        break;
      mouseDown_ = true;
      director_.touchBegan(
          toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      director_.touchMoved(
          toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        break;
      mouseDown_ = false;
      director_.touchEnded(
          toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (finger_ || mouseDown_) break;
      finger_ = event.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window: 0.5 across 640 points is point 320.
      director_.touchBegan(
          toDesign(event.tfinger.x * points_.width, event.tfinger.y * points_.height));
      break;
    case SDL_FINGERMOTION:
      // With no finger held, the empty optional equals no id, so stray motions and those of a
      // second finger are ignored.
      if (finger_ != event.tfinger.fingerId) break;
      director_.touchMoved(
          toDesign(event.tfinger.x * points_.width, event.tfinger.y * points_.height));
      break;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      director_.touchEnded(
          toDesign(event.tfinger.x * points_.width, event.tfinger.y * points_.height));
      break;
    default:
      break;
  }
}

void WindowEvents::handleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      director_.end();
      break;
    default:
      break;
  }
}

void WindowEvents::handleKey(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
    director_.keyReleased(kKeyBack);
  else if (key == SDLK_BACKSPACE)
    director_.keyReleased(kKeyBackspace);
  else if (key == SDLK_F11)
    fullScreenToggle_ = true;
}

// Calls SDL only on a change. Once typing is left to the page, `wanted` stays false, so the first
// settle stops any input SDL had started.
void WindowEvents::followTextInput() {
  const bool wanted = director_.textInputWanted() && !pageTypes_;
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void WindowEvents::setCovered(bool covered) {
  // The canvas under the picture may not hold the last frame any more.
  if (covered_ && !covered) repaint_ = true;
  covered_ = covered;
}

void WindowEvents::settle() {
  followTextInput();
  const bool away = hidden_ || covered_;
  // After closing, the app hears no more about visibility.
  if (away == background_ || closed_) return;
  background_ = away;
  if (background_) {
    // A touch held while the window goes away never ends: let it go.
    mouseDown_ = false;
    finger_.reset();
    app_.applicationDidEnterBackground(director_);
  } else {
    app_.applicationWillEnterForeground(director_);
  }
}

}  // namespace engine::sdl
