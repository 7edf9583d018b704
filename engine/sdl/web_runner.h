// The app in a browser page. The canvas is the window: its pixels are the frame, sized by the
// page (the viewport at the device's pixel ratio, within a cap) and resized as the page is
// resized or turned, the frame drawn whole and centred in it. One frame runs per animation
// callback of the browser, advanced by the time since the last one (at most a tenth of a
// second, so a tab that was away does not jump). Pictures are decoded as they are first drawn:
// the page has no threads. The canvas's touches, the mouse and the keys reach the app as a
// window's do; the browser's Back button reaches it through `back`. While the page is hidden
// the browser runs no frames, and the app is in the background.
#pragma once

#include <functional>
#include <memory>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/services.h"

namespace engine::sdl {

struct WebOptions {
  Size frameSize{1280, 768};
  // Ask for SDL's software renderer even where the page could draw with WebGL.
  bool software = false;
  // Done once the first frame is on show.
  std::function<void()> afterFirstFrame;
  // Done at the start of every frame, with the seconds since the page started.
  std::function<void(double)> beforeFrame;
  // Done once, when the app has ended: the frame loop has stopped.
  std::function<void()> ended;
};

class WebRunner {
 public:
  WebRunner(Services services, WebOptions options);
  ~WebRunner();
  WebRunner(const WebRunner&) = delete;
  WebRunner& operator=(const WebRunner&) = delete;

  Director& director() { return director_; }

  // Opens the canvas, launches the app and starts its frames; they go on after this returns.
  // False when the canvas cannot be drawn in or the app did not launch (logged).
  bool start(Application& app);
  // The page's size in pixels changed.
  void resize(int width, int height);
  // The browser's Back button was pressed.
  void back();
  // The page covers the canvas with a picture of its own, or uncovers it again.
  void setCovered(bool covered);

 private:
  struct Display;
  static void frame(void* runner);
  void runFrame();
  void stop();

  Services services_;
  WebOptions options_;
  Director director_;
  std::unique_ptr<Display> display_;
  double lastFrame_ = 0;
  bool firstFrameShown_ = false;
  bool stopped_ = false;
};

// Seconds since the page started, on the browser's steady clock.
double pageSeconds();

}  // namespace engine::sdl
