// The application object: asks for the drawing surface, sets up the view named "lumorapa1",
// fits the 1280 x 768 design to the frame, runs the splash, and pauses and resumes the frame
// loop and the sound when the app leaves and regains the foreground.
#pragma once

#include "engine/application.h"
#include "engine/director.h"

// The fit of the design to a frame: the full height when the frame is wider than 5:3, the
// full width otherwise (also at exactly 5:3). Nothing of the design is ever cropped.
engine::FitPolicy fitPolicyFor(engine::Size frame);

class AppDelegate : public engine::Application {
 public:
  AppDelegate() = default;
  // Shuts the effect and music player down.
  ~AppDelegate() override;

  engine::SurfaceAttributes surfaceAttributes() const override;
  bool applicationDidFinishLaunching(engine::Director& director) override;
  void applicationDidEnterBackground(engine::Director& director) override;
  void applicationWillEnterForeground(engine::Director& director) override;

 private:
  engine::Audio* audio_ = nullptr;
};
