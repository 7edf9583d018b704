// The application object: asks for the drawing surface, sets up the view named "lumorapa1",
// fits the 1280 x 768 design to the frame, runs the splash (or, for development and testing,
// the screen it was asked to start on), and pauses and resumes the frame loop and the sound
// when the app leaves and regains the foreground.
#pragma once

#include <optional>

#include "engine/application.h"
#include "engine/director.h"
#include "shell/start_screen.h"

// The fit of the design to a frame: the full height when the frame is wider than 5:3, the
// full width otherwise (also at exactly 5:3). Nothing of the design is ever cropped.
engine::FitPolicy fitPolicyFor(engine::Size frame);

class AppDelegate : public engine::Application {
 public:
  AppDelegate() = default;
  // Opens on the screen `start` builds instead of the splash, with the first-launch set-up
  // done first, as the main menu would have done it.
  explicit AppDelegate(SceneFactory start) : start_(start) {}
  // Plays as child `number` from the start (the command line's --child).
  void startAs(int number) { startChild_ = number; }
  // Shuts the effect and music player down.
  ~AppDelegate() override;

  engine::SurfaceAttributes surfaceAttributes() const override;
  // False when the screen to start on cannot open: nothing runs then.
  bool applicationDidFinishLaunching(engine::Director& director) override;
  void applicationDidEnterBackground(engine::Director& director) override;
  void applicationWillEnterForeground(engine::Director& director) override;

 private:
  SceneFactory start_ = nullptr;
  std::optional<int> startChild_;
  engine::Audio* audio_ = nullptr;
};
