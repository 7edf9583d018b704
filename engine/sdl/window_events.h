// What the window's events mean to the app. The mouse and one finger at a time touch the
// design, converted from window points through the view of the last frame (synthetic mouse
// events that SDL makes from touches are dropped, so a touch counts once). Escape is the Back
// key (6) and Backspace the Backspace key (7); F11 asks for full screen (or the window back).
// Minimising or hiding the window, or covering it with a picture of the page's own, sends the
// app to the background; restoring, showing or uncovering it brings it back. Closing the window
// ends the app.
//
// SDL's text input runs only while a field of the app asks for typing (SDL starts it with the
// window otherwise), and what it types goes to that field. On the web page the page's own text
// field types instead (`leaveTypingToThePage`).
//
// Visibility is settled once the events at hand have all been handled, so a window that hides
// and shows again at once (an X11 window does as it opens) never leaves the foreground.
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/sdl/view_mapping.h"

namespace engine::sdl {

class WindowEvents {
 public:
  WindowEvents(Director& director, Application& app) : director_(director), app_(app) {}

  // The view the last frame was drawn with, the window's size in points (the unit of mouse
  // positions) and the output's size in pixels (larger on a high-density display).
  void setView(const ViewMapping& view, Size windowPoints, Size outputPixels);
  void handle(const SDL_Event& event);
  // Tells the app when the window's visibility has changed since the last settle, and starts or
  // stops the text input as the app asks.
  void settle();
  void leaveTypingToThePage() { pageTypes_ = true; }
  // The page covers the game with a picture of its own (a phone held upright asks to be
  // turned): the app waits in the background until it is uncovered.
  void setCovered(bool covered);

  bool closed() const { return closed_; }
  // Whether the window lost what was drawn in it (uncovered, resized, shown) since last asked.
  bool takeRepaint() { return std::exchange(repaint_, false); }
  bool inBackground() const { return background_; }
  // Whether F11 was released since last asked: full screen is to be switched on or off.
  bool takeFullScreenToggle() { return std::exchange(fullScreenToggle_, false); }

 private:
  Vec2 toDesign(float pointX, float pointY) const;
  void handleWindow(const SDL_WindowEvent& event);
  void handleKey(SDL_Keycode key);
  void followTextInput();

  Director& director_;
  Application& app_;
  ViewMapping view_;
  Size points_{1, 1};
  Size pixels_{1, 1};
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;
  bool hidden_ = false;      // as the events so far say
  bool covered_ = false;     // as the page says
  bool background_ = false;  // as the app was told
  bool closed_ = false;
  bool repaint_ = false;
  bool fullScreenToggle_ = false;
  bool pageTypes_ = false;
};

}  // namespace engine::sdl
