// Easing curves as pure functions of the progress t in [0, 1], each returning the eased
// progress (which may leave [0, 1] on the way for the overshooting "back" curves).
#pragma once

namespace engine::easing {

// The usual overshoot of the back curves: about 10% past the ends.
inline constexpr double kBackOvershoot = 1.70158;

double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double backIn(double t);
double backOut(double t);
double bounceOut(double t);

}  // namespace engine::easing
