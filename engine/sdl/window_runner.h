// The app in a desktop window. Opens a resizable window at the frame size, with its icon, with
// SDL's hardware renderer and vsync when there is a graphics card and its software renderer
// otherwise (also where OpenGL itself is drawn on the processor), creates the director,
// launches the app (which fits the design to the frame) and runs the frame loop until the app
// ends or the window is closed. The frame is drawn scaled to the window as it is resized, whole
// and centred; F11 switches full screen on and off. While the app is in the background no
// frame runs and the loop sleeps on the event queue.
#pragma once

#include <functional>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/services.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct WindowOptions {
  Size frameSize{1280, 768};
  std::string title = "Hijaiyah";
  // When set, the last frame is written there as a PNG once the window has closed.
  std::string shotOnExit;
  // The asset name of the window's icon (a PNG); none when empty.
  std::string icon;
  // Done once the first frame is on show: what that frame does not need can wait until then.
  std::function<void()> afterFirstFrame;
};

class WindowRunner {
 public:
  WindowRunner(Services services, WindowOptions options)
      : services_(services), options_(std::move(options)) {}

  // Returns 0, 1 when no window could be opened (logged), or kNotLaunched when the app did not
  // launch.
  int run(Application& app);
  static constexpr int kNotLaunched = 2;

 private:
  // Launches the app and runs its frames until it ends or the window closes; false when the
  // app did not launch.
  bool runFrames(Director& director, Application& app, SDL_Window* window, SDL_Renderer* target);
  void afterFirstFrame(SDL_Window* window);

  Services services_;
  WindowOptions options_;
};

}  // namespace engine::sdl
