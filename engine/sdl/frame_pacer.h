// The window's frame clock: a frame every 1/60 s on a steady clock, waiting (never spinning)
// until the next one is due. A frame that runs late moves the schedule on instead of making
// the following frames hurry, and a stall (a dragged window, a debugger) advances the app by
// at most kMaxStep, so animations never jump.
#pragma once

namespace engine::sdl {

class FramePacer {
 public:
  static constexpr double kFramePeriod = 1.0 / 60;
  static constexpr double kMaxStep = 0.1;

  // Starts the schedule, with the first frame at `now` (seconds on any steady clock); also
  // after the app comes back from the background.
  void start(double now);
  // The time to advance the app by for the frame that begins at `now`.
  double stepAt(double now);
  // How long to wait, after a frame that ended at `now`, until the next frame is due.
  double waitAfter(double now);

 private:
  double last_ = 0;  // when the previous frame began
  double due_ = 0;   // when the next frame is due
};

}  // namespace engine::sdl
