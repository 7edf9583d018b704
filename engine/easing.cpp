/*
 * Evaluates stateless polynomials that start at 0 and end at 1; t is not clamped, so the caller
 * keeps it in range.
 */
#include "engine/easing.h"

namespace engine::easing {

double linear(double t) {
  return t;
}

double quadIn(double t) {
  return t * t;
}

double quadOut(double t) {
  return t * (2 - t);
}

double quadInOut(double t) {
  // Both halves give 0.5 at t = 0.5 (2 * 0.25 and -1 + 3 * 0.5), so the curve does not jump.
  return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}

double backIn(double t) {
  const double s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}

double backOut(double t) {
  const double s = kBackOvershoot;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

double bounceOut(double t) {
  // Four parabolic arcs, each lower than the one before, touching 1 at their ends.
  const double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

}  // namespace engine::easing
