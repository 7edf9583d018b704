#include "engine/sdl/frame_pacer.h"

#include <algorithm>

namespace engine::sdl {

void FramePacer::start(double now) {
  last_ = now;
  due_ = now;
}

double FramePacer::stepAt(double now) {
  const double step = std::clamp(now - last_, 0.0, kMaxStep);
  last_ = now;
  return step;
}

double FramePacer::waitAfter(double now) {
  due_ += kFramePeriod;
  // More than a frame behind: start counting again from now.
  if (now > due_ + kFramePeriod) due_ = now;
  return std::max(0.0, due_ - now);
}

}  // namespace engine::sdl
